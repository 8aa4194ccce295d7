#pragma once
// The broad phase: the pairs of boxes that overlap, found by sorting the boxes
// along x and sweeping. Storage is kept between calls, so a steady step does
// not allocate.
#include <cstdint>
#include <vector>

#include "engine/physics/WorldShape.h"

namespace Engine {

struct BroadPair {
    std::uint32_t first;   // indices into the boxes given, first < second
    std::uint32_t second;
};

class SweepAndPrune {
public:
    void Reserve(std::size_t boxes);
    // Pairs of overlapping boxes, in a deterministic order (by the first box's
    // lower x, then by index).
    void FindPairs(const std::vector<Aabb>& boxes, std::vector<BroadPair>& pairs);

private:
    std::vector<std::uint32_t> order;
};

}  // namespace Engine
