#pragma once
// The broad phase: the pairs of boxes that overlap, found by keeping the
// boxes sorted along x and sweeping. The order is kept from one call to the
// next: boxes move little between fixed steps, so re-sorting an almost sorted
// order costs about one comparison per box. Storage is kept between calls, so
// a steady step does not allocate.
#include <cstdint>
#include <vector>

#include "engine/physics/WorldShape.h"

namespace Engine {

// A box's layer, as a bit, and the layers it meets, as a mask: two boxes
// whose layers do not meet make no pair.
struct LayerFilter {
    std::uint32_t layerBit;
    std::uint32_t meets;
};

struct BroadPair {
    std::uint32_t first;   // indices into the boxes given, first < second
    std::uint32_t second;
};

class SweepAndPrune {
public:
    // Sweeps along x; with anyAxis, along the axis the boxes spread most
    // over, chosen again whenever the boxes swept change.
    explicit SweepAndPrune(bool anyAxis = false) : anyAxis(anyAxis) {}

    void Reserve(std::size_t boxes);
    // Pairs of overlapping boxes among those named by members (indices into
    // boxes, ascending), in a deterministic order: by the lower box of each
    // pair, then by the higher, where boxes rank by lower end on the swept
    // axis, then by index. With filters (by box, like boxes), pairs whose
    // layers do not meet are left out.
    void FindPairs(const std::vector<Aabb>& boxes, const std::vector<std::uint32_t>& members,
                   std::vector<BroadPair>& pairs, const std::vector<LayerFilter>* filters = nullptr);

private:
    static int WidestAxis(const std::vector<Aabb>& boxes, const std::vector<std::uint32_t>& members);
    void Reorder(const std::vector<Aabb>& boxes, const std::vector<std::uint32_t>& members);

    bool anyAxis;
    int axis = 0;

    std::vector<std::uint32_t> sortedMembers;  // the members the order was made for
    std::vector<std::uint32_t> order;          // those members by lower x, then index
};

}  // namespace Engine
