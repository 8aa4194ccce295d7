/*
 * Finds overlapping boxes by ordering them by lower end on one axis and comparing each only with
 * those that start before it ends. FindPairs first has Reorder bring the order up to date; order
 * and axis carry over between calls and are rebuilt only when the member list differs.
 */
#include "engine/physics/SweepAndPrune.h"

#include <algorithm>

namespace Engine {

void SweepAndPrune::Reserve(std::size_t boxes) {
    sortedMembers.reserve(boxes);
    order.reserve(boxes);
}

int SweepAndPrune::WidestAxis(const std::vector<Aabb>& boxes, const std::vector<std::uint32_t>& members) {
    // The axis along which the boxes' centres spread most separates the most pairs.
    glm::vec3 sum(0.0f), squares(0.0f);
    for (const std::uint32_t i : members) {
        const glm::vec3 c = (boxes[i].min + boxes[i].max) * 0.5f;
        sum += c;
        squares += c * c;
    }
    const float n = static_cast<float>(std::max<std::size_t>(members.size(), 1));
    // Variance per axis, the mean square less the squared mean: centres at 0 and 4 give 8 - 4 = 4.
    const glm::vec3 spread = squares / n - (sum / n) * (sum / n);
    return spread.y > spread.x ? (spread.z > spread.y ? 2 : 1) : (spread.z > spread.x ? 2 : 0);
}

void SweepAndPrune::Reorder(const std::vector<Aabb>& boxes, const std::vector<std::uint32_t>& members) {
    const bool fresh = members != sortedMembers;
    if (fresh) {
        // A box came or went (or the indices moved): sort afresh.
        sortedMembers = members;
        order = members;
        if (anyAxis) axis = WidestAxis(boxes, members);
    }
    const auto before = [&](std::uint32_t l, std::uint32_t r) {
        // The index breaks ties, so the order depends only on the boxes, not on the previous
        // order.
        return boxes[l].min[axis] < boxes[r].min[axis] || (boxes[l].min[axis] == boxes[r].min[axis] && l < r);
    };
    if (fresh) {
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
                              std::vector<BroadPair>& pairs, const std::vector<LayerFilter>* filters) {
    pairs.clear();
    Reorder(boxes, members);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Aabb& a = boxes[order[i]];
        // Later boxes start no lower, so the first beyond a's end stops the scan: if a ends at 2,
        // starts of 1 and 2 are tested and 3 stops it.
        for (std::size_t j = i + 1; j < order.size() && boxes[order[j]].min[axis] <= a.max[axis]; ++j) {
            const std::uint32_t p = order[i], q = order[j];
            // Only p's mask is read, and the sweep order decides which box is p, so the masks must
            // agree both ways.
            if (filters && ((*filters)[p].meets & (*filters)[q].layerBit) == 0) continue;
            if (!a.Overlaps(boxes[q])) continue;
            pairs.push_back(p < q ? BroadPair{p, q} : BroadPair{q, p});
        }
    }
}

}  // namespace Engine
