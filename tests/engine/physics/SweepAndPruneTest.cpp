// The broad phase keeps its order from one call to the next; whatever the
// boxes do in between, it must report exactly the overlapping pairs.
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/SweepAndPrune.h"

namespace {

using Engine::Aabb;
using Engine::BroadPair;

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

Pairs BruteForce(const std::vector<Aabb>& boxes, const std::vector<std::uint32_t>& members) {
    Pairs pairs;
    for (std::size_t i = 0; i < members.size(); ++i)
        for (std::size_t j = i + 1; j < members.size(); ++j)
            if (boxes[members[i]].Overlaps(boxes[members[j]])) pairs.emplace_back(members[i], members[j]);
    return pairs;
}

Pairs Sorted(const std::vector<BroadPair>& found) {
    Pairs pairs;
    for (const BroadPair& p : found) pairs.emplace_back(p.first, p.second);
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

struct Layout {
    const char* name;
    glm::vec3 spread;  // how far apart the boxes lie along each axis
};

const Layout kLayouts[] = {{"AlongX", {40, 2, 2}}, {"AlongY", {2, 40, 2}}, {"AlongZ", {2, 2, 40}}, {"Cube", {8, 8, 8}}};

void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

class SweepAndPruneTest : public ::testing::TestWithParam<Layout> {};

TEST_P(SweepAndPruneTest, FindsExactlyTheOverlappingPairsAsBoxesMoveComeAndGo) {
    const Layout& layout = GetParam();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<glm::vec3> centres(60);
    for (glm::vec3& c : centres) c = glm::vec3(unit(random), unit(random), unit(random)) * layout.spread;
    Engine::SweepAndPrune alongX;
    Engine::SweepAndPrune anyAxis(true);
    std::vector<Aabb> boxes(centres.size());
    std::vector<BroadPair> pairs;
    for (int step = 0; step < 40; ++step) {
        for (std::size_t i = 0; i < centres.size(); ++i) {
            centres[i] += glm::vec3(unit(random) - 0.5f, unit(random) - 0.5f, unit(random) - 0.5f) * 0.3f;
            const glm::vec3 half(0.3f + 0.5f * unit(random));
            boxes[i] = {centres[i] - half, centres[i] + half};
        }
        // Every few steps some boxes leave the sweep and others join it.
        std::vector<std::uint32_t> members;
        for (std::uint32_t i = 0; i < centres.size(); ++i)
            if ((i + static_cast<std::uint32_t>(step / 5)) % 7 != 0) members.push_back(i);
        const Pairs expected = BruteForce(boxes, members);

        alongX.FindPairs(boxes, members, pairs);
        EXPECT_EQ(Sorted(pairs), expected) << "x sweep, step " << step;
        // The x sweep's order: by each pair's box that starts first in x.
        for (std::size_t k = 1; k < pairs.size(); ++k) {
            const auto lower = [&](const BroadPair& p) { return std::min(boxes[p.first].min.x, boxes[p.second].min.x); };
            EXPECT_LE(lower(pairs[k - 1]), lower(pairs[k])) << "step " << step;
        }

        anyAxis.FindPairs(boxes, members, pairs);
        EXPECT_EQ(Sorted(pairs), expected) << "widest-axis sweep, step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, SweepAndPruneTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
