#include "engine/physics/SweepAndPrune.h"

#include <algorithm>

namespace Engine {

void SweepAndPrune::Reserve(std::size_t boxes) {
    sortedMembers.reserve(boxes);
    order.reserve(boxes);
}

void SweepAndPrune::Reorder(const std::vector<Aabb>& boxes, const std::vector<std::uint32_t>& members) {
    const auto before = [&](std::uint32_t l, std::uint32_t r) {
        return boxes[l].min.x < boxes[r].min.x || (boxes[l].min.x == boxes[r].min.x && l < r);
    };
    if (members != sortedMembers) {
        // A box came or went (or the indices moved): sort afresh.
        sortedMembers = members;
        order = members;
        std::sort(order.begin(), order.end(), before);
        return;
    }
    // The same boxes as last time: an insertion sort of the last order.
    for (std::size_t i = 1; i < order.size(); ++i) {
        const std::uint32_t moving = order[i];
        std::size_t j = i;
        for (; j > 0 && before(moving, order[j - 1]); --j) order[j] = order[j - 1];
        order[j] = moving;
    }
}

void SweepAndPrune::FindPairs(const std::vector<Aabb>& boxes, const std::vector<std::uint32_t>& members,
                              std::vector<BroadPair>& pairs) {
    pairs.clear();
    Reorder(boxes, members);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Aabb& a = boxes[order[i]];
        for (std::size_t j = i + 1; j < order.size() && boxes[order[j]].min.x <= a.max.x; ++j) {
            if (!a.Overlaps(boxes[order[j]])) continue;
            const std::uint32_t p = order[i], q = order[j];
            pairs.push_back(p < q ? BroadPair{p, q} : BroadPair{q, p});
        }
    }
}

}  // namespace Engine
