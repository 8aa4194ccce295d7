/*
 * Sorts box indices by lower x, then tests each box against the later ones that start before it
 * ends.
 */
#include "engine/physics/SweepAndPrune.h"

#include <algorithm>
#include <numeric>

namespace Engine {

void SweepAndPrune::Reserve(std::size_t boxes) { order.reserve(boxes); }

void SweepAndPrune::FindPairs(const std::vector<Aabb>& boxes, std::vector<BroadPair>& pairs) {
    pairs.clear();
    order.resize(boxes.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t l, std::uint32_t r) {
        // std::sort is not stable, so equal starts fall back on the index.
        return boxes[l].min.x < boxes[r].min.x || (boxes[l].min.x == boxes[r].min.x && l < r);
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Aabb& a = boxes[order[i]];
        // The sort allows the early stop: if a ends at 2 and the next box starts at 3, so do all
        // after it, or later.
        for (std::size_t j = i + 1; j < order.size() && boxes[order[j]].min.x <= a.max.x; ++j) {
            if (!a.Overlaps(boxes[order[j]])) continue;
            const std::uint32_t p = order[i], q = order[j];
            pairs.push_back(p < q ? BroadPair{p, q} : BroadPair{q, p});
        }
    }
}

}  // namespace Engine
