/*
 * Checks the cached world matrices of transforms against matrices computed afresh, and checks that
 * a transform's version changes when it or something above it was changed, and not otherwise. Each
 * PoseCase gets a new Chain: the test notes all five versions, applies the change, then compares
 * every matrix and version, with the names in moved deciding which versions must differ. The last
 * test looks at the cache itself, by address and version.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <glm/gtc/matrix_transform.hpp>
#include <set>
#include <string>

#include "engine/core/World.h"

namespace {

using Engine::Transform;

// root > mid > leaf > tip, and a second root beside them.
struct Chain {
    Engine::World world;
    Transform& root = world.CreateObject("root").GetTransform();
    Transform& mid = world.CreateObject("mid", &root).GetTransform();
    Transform& leaf = world.CreateObject("leaf", &mid).GetTransform();
    Transform& tip = world.CreateObject("tip", &leaf).GetTransform();
    Transform& other = world.CreateObject("other").GetTransform();

    // Worked through by hand, tip starts at (2, 4, 4.73): (0, 0, 1) plus leaf's (0, 1, 0) is (0,
    // 1, 1), doubled by mid to (0, 2, 2), turned 30 degrees about Y to (1, 2, 1.73), then moved by
    // root's (1, 2, 3).
    Chain() {
        root.SetLocalPosition({1, 2, 3});
        mid.SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
        mid.SetLocalScale({2, 2, 2});
        leaf.SetLocalPosition({0, 1, 0});
        tip.SetLocalPosition({0, 0, 1});
        other.SetLocalPosition({-5, 0, 0});
        other.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    }

    std::array<Transform*, 5> All() { return {&root, &mid, &leaf, &tip, &other}; }
};

// The world matrix worked out from scratch, without any cache.
glm::mat4 Reference(const Transform& t) {
    // The rightmost matrix acts first on a point, so it is scaled, then turned, then moved; the
    // parent's matrix goes on the left for the same reason.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                            glm::scale(glm::mat4(1.0f), t.LocalScale());
    return t.Parent() ? Reference(*t.Parent()) * local : local;
}

void ExpectMatrixNear(const glm::mat4& actual, const glm::mat4& expected, const std::string& name) {
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f) << name << " [" << column << "][" << row << "]";
}

struct PoseCase {
    std::string name;
    std::function<void(Chain&)> change;
    std::set<std::string> moved;  // whose world matrix must be new
};

// GoogleTest finds this by argument-dependent lookup and prints the name when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }

class TransformCacheTest : public ::testing::TestWithParam<PoseCase> {};

TEST_P(TransformCacheTest, WorldMatricesMatchAFreshComputationAndChangeOnlyWhereSomethingMoved) {
    const PoseCase& c = GetParam();
    Chain chain;
    // Reading the versions must also bring the matrices up to date, or the LocalToWorld calls
    // after an empty change would compute them for the first time and the Nothing case would see
    // new versions.
    std::array<std::uint64_t, 5> before{};
    for (std::size_t i = 0; i < before.size(); ++i) before[i] = chain.All()[i]->WorldVersion();

    c.change(chain);

    for (std::size_t i = 0; i < before.size(); ++i) {
        Transform& t = *chain.All()[i];
        const std::string& name = t.GetGameObject().Name();
        ExpectMatrixNear(t.LocalToWorld(), Reference(t), name);
        ExpectMatrixNear(t.WorldToLocal() * t.LocalToWorld(), glm::mat4(1.0f), name + " inverse");
        EXPECT_EQ(t.WorldVersion() != before[i], c.moved.count(name) == 1) << name;
    }
}

const glm::quat kTurn = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformCacheTest,
    ::testing::Values(
        PoseCase{"Nothing", [](Chain&) {}, {}},
        PoseCase{"SameValuesWrittenAgain",
                 [](Chain& c) {
                     c.root.SetLocalPosition(c.root.LocalPosition());
                     c.mid.SetLocalRotation(c.mid.LocalRotation());
                     c.mid.SetLocalScale(c.mid.LocalScale());
                 },
                 {}},
        PoseCase{"RootMovesTheWholeChain", [](Chain& c) { c.root.SetLocalPosition({4, 0, 0}); },
                 {"root", "mid", "leaf", "tip"}},
        PoseCase{"MiddleTurnReachesTheGrandchildren", [](Chain& c) { c.mid.SetLocalRotation(kTurn); },
                 {"mid", "leaf", "tip"}},
        PoseCase{"MiddleScaleReachesTheGrandchildren", [](Chain& c) { c.mid.SetLocalScale({1, 3, 1}); },
                 {"mid", "leaf", "tip"}},
        PoseCase{"TipAloneMoves", [](Chain& c) { c.tip.SetLocalPosition({0, 0, 2}); }, {"tip"}},
        PoseCase{"ChildPlacedInTheWorld",
                 [](Chain& c) {
                     // Given in world space, so it has to be taken back through the parents: minus
                     // root's (1, 2, 3) it is (6, 6, 6), which turned back by 30 degrees and
                     // halved gives a local position near (1.10, 3, 4.10).
                     c.leaf.SetPosition({7, 8, 9});
                     const glm::vec3 placed = c.leaf.Position();
                     EXPECT_NEAR(glm::length(placed - glm::vec3(7, 8, 9)), 0.0f, 1e-4f);
                 },
                 {"leaf", "tip"}},
        PoseCase{"ChildTurnedInTheWorld",
                 [](Chain& c) {
                     c.leaf.SetRotation(kTurn);
                     // q and -q are the same rotation, so the sign of the dot product does not
                     // matter.
                     EXPECT_NEAR(glm::abs(glm::dot(c.leaf.Rotation(), kTurn)), 1.0f, 1e-5f);
                 },
                 {"leaf", "tip"}},
        PoseCase{"ReparentedKeepingLocalValues", [](Chain& c) { c.leaf.SetParent(&c.other, false); },
                 {"leaf", "tip"}},
        PoseCase{"ReparentedKeepingTheWorldPose",
                 [](Chain& c) {
                     const glm::vec3 was = c.tip.Position();
                     c.leaf.SetParent(&c.other, true);
                     EXPECT_NEAR(glm::length(c.tip.Position() - was), 0.0f, 1e-4f);
                     c.other.SetLocalPosition({0, -5, 0});  // the new parent now carries it
                 },
                 {"leaf", "tip", "other"}},
        PoseCase{"MadeARoot", [](Chain& c) { c.mid.SetParent(nullptr, false); }, {"mid", "leaf", "tip"}},
        PoseCase{"ParentChangedAfterAChildWasReadAlone",
                 [](Chain& c) {
                     c.mid.SetLocalPosition({0, 1, 0});
                     c.leaf.LocalToWorld();  // cleans mid and leaf, leaves tip waiting
                     // Mid and leaf are clean by now and tip is not, so this change has to be
                     // passed on through clean transforms to one that was already waiting.
                     c.root.SetLocalRotation(kTurn);
                 },
                 {"root", "mid", "leaf", "tip"}},
        PoseCase{"ChildChangedWhileItsParentWaits",
                 [](Chain& c) {
                     // Versions follow writes, not the net result: root and mid end with the
                     // matrices they began with, yet both count as moved.
                     c.root.SetLocalPosition({0, 0, 9});
                     c.leaf.SetLocalScale({0.5f, 0.5f, 0.5f});  // already waiting under the root
                     c.root.SetLocalPosition({1, 2, 3});         // and back where it was
                 },
                 {"root", "mid", "leaf", "tip"}},
        PoseCase{"EulerAnglesSetOnAChild", [](Chain& c) { c.leaf.SetLocalEulerAngles({0, 90, 0}); },
                 {"leaf", "tip"}}),
    [](const ::testing::TestParamInfo<PoseCase>& info) { return info.param.name; });

TEST(TransformCache, AMatrixReadTwiceWithNothingChangedIsTheSameObjectAndVersion) {
    Chain chain;
    const glm::mat4* first = &chain.tip.LocalToWorld();
    const std::uint64_t version = chain.tip.WorldVersion();
    // A copy, since first points at the live matrix and would show a rewrite on both sides of the
    // comparison.
    const glm::mat4 value = *first;
    chain.other.SetLocalPosition({3, 3, 3});  // another tree moving changes nothing here
    EXPECT_EQ(&chain.tip.LocalToWorld(), first);
    EXPECT_EQ(chain.tip.WorldVersion(), version);
    EXPECT_EQ(chain.tip.LocalToWorld(), value);
    EXPECT_NE(chain.tip.WorldVersion(), chain.leaf.WorldVersion());  // versions are never shared
}

}  // namespace
