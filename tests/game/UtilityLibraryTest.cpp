/*
 * Checks three helpers: comparing collections, casting a ray that reports what it enters and
 * leaves, and finding centres and distances of transforms. The comparison tests work mostly on
 * plain values. The ray tests share a fixture whose ray writes each event down as text, so they
 * can check the order of events as well as the hits. Nothing there depends on frames: a ray is
 * cast only when a test calls CastRay, and `previous` carries the last collider from one cast to
 * the next.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Util/Comparer.h"
#include "Util/Raycaster.h"
#include "Util/TransformUtility.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

namespace Tovara {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// --- Comparer ---------------------------------------------------------------

TEST(ComparerTest, IsAllTrue) {
    EXPECT_TRUE(Comparer::IsAllTrue(std::array{true, true, true}));
    EXPECT_FALSE(Comparer::IsAllTrue(std::array{true, false, true}));
    // No element is false, so an empty span counts as all true.
    EXPECT_TRUE(Comparer::IsAllTrue(std::span<const bool>{}));
}

struct IntCase {
    std::vector<int> a, b;
    bool equal;
};

TEST(ComparerTest, CompareTreatsArraysAsMultisets) {
    // Order does not matter but the count of each value does: {1, 2, 2} and {1, 1, 2} have the
    // same length and the same distinct values, yet differ. Two empty arrays compare as not equal,
    // which callers have to allow for.
    const IntCase cases[] = {
        {{1, 2, 2}, {2, 1, 2}, true},
        {{1, 2, 2}, {1, 1, 2}, false},
        {{}, {}, false},
        {{1}, {}, false},
        {{1, 2}, {1, 2, 2}, false},
        {{3, -1, 7, 3}, {3, 3, 7, -1}, true},
        {{5}, {5}, true},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(Comparer::Compare(c.a, c.b), c.equal) << ::testing::PrintToString(c.a) << " vs "
                                                         << ::testing::PrintToString(c.b);
        // Swapping the arguments must not change the answer, so a count taken from one side only
        // would not do.
        EXPECT_EQ(Comparer::Compare(c.b, c.a), c.equal);
    }
}

TEST(ComparerTest, CompareEveryElementType) {
    EXPECT_TRUE(Comparer::Compare(std::array{true, false, true}, std::array{true, true, false}));
    EXPECT_FALSE(Comparer::Compare(std::array{true, false, true}, std::array{false, false, true}));
    const std::vector<std::string> words{"pie", "tea", "pie"};
    EXPECT_TRUE(Comparer::Compare(words, std::vector<std::string>{"tea", "pie", "pie"}));
    EXPECT_FALSE(Comparer::Compare(words, std::vector<std::string>{"tea", "tea", "pie"}));
    EXPECT_TRUE(Comparer::Compare(std::array{'a', 'b', 'a'}, std::array{'a', 'a', 'b'}));
    EXPECT_FALSE(Comparer::Compare(std::array{'a', 'b'}, std::array{'a', 'B'}));
    EXPECT_TRUE(Comparer::Compare(std::array{2.5, 1.0}, std::array{1.0, 2.5}));
    // Doubles get no generous tolerance: 2.25 does not pass for 2.5.
    EXPECT_FALSE(Comparer::Compare(std::array{2.5, 1.0}, std::array{1.0, 2.25}));
    const std::vector<glm::vec3> points{{1, 2, 3}, {0, 0, 0}, {1, 2, 3}};
    EXPECT_TRUE(Comparer::Compare(points, std::vector<glm::vec3>{{1, 2, 3}, {1, 2, 3}, {0, 0, 0}}));
    // {3, 2, 1} holds the same numbers as {1, 2, 3}, but the components of a vector are compared
    // in place.
    EXPECT_FALSE(Comparer::Compare(points, std::vector<glm::vec3>{{1, 2, 3}, {0, 0, 0}, {3, 2, 1}}));
    EXPECT_FALSE(Comparer::Compare(std::span<const glm::vec3>{}, std::span<const glm::vec3>{}));
}

TEST(ComparerTest, FloatingNaNEqualsNaN) {
    // By the rules of floating point NaN is not equal to itself, so a plain == would find no
    // partner for these elements.
    EXPECT_TRUE(Comparer::Compare(std::array{kNaN, 1.0f, kNaN}, std::array{1.0f, kNaN, kNaN}));
    EXPECT_FALSE(Comparer::Compare(std::array{kNaN, 1.0f}, std::array{1.0f, 1.0f}));
    // NaN entries are counted like other values: two on one side against one on the other is a
    // difference.
    EXPECT_FALSE(Comparer::Compare(std::array{kNaN, kNaN}, std::array{kNaN, 2.0f}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(Comparer::Compare(std::array{nan, -3.0}, std::array{-3.0, nan}));
    // The two zeros have different bits but are equal as numbers, so comparing raw bytes would
    // give the wrong answer here.
    EXPECT_TRUE(Comparer::Compare(std::array{0.0f}, std::array{-0.0f}));
    EXPECT_TRUE(Comparer::Compare(std::vector<glm::vec3>{{kNaN, 1, 0}, {2, 2, 2}},
                                  std::vector<glm::vec3>{{2, 2, 2}, {kNaN, 1, 0}}));
    EXPECT_TRUE(Comparer::SearchInside(std::array{1.0f, kNaN}, std::array{kNaN}));
    EXPECT_FALSE(Comparer::SearchInside(std::array{1.0f, 2.0f}, std::array{kNaN}));
}

TEST(ComparerTest, SearchInsideLooksForEveryWantedElement) {
    // Looking for nothing succeeds, unlike Compare, which is false for two empty arrays.
    EXPECT_TRUE(Comparer::SearchInside(std::array{1, 2, 3}, std::span<const int>{}));
    EXPECT_FALSE(Comparer::SearchInside(std::span<const int>{}, std::array{1}));
    // Only presence counts here. The second 3 is satisfied by the same element as the first.
    EXPECT_TRUE(Comparer::SearchInside(std::array{1, 2, 3}, std::array{3, 1, 3}));
    EXPECT_FALSE(Comparer::SearchInside(std::array{1, 2, 3}, std::array{1, 4}));
    const std::vector<std::string> menu{"burger", "soda"};
    EXPECT_TRUE(Comparer::SearchInside(menu, std::vector<std::string>{"soda"}));
    EXPECT_FALSE(Comparer::SearchInside(menu, std::vector<std::string>{"soda", "Burger"}));
    EXPECT_TRUE(Comparer::SearchInside(std::vector<glm::vec3>{{1, 0, 0}, {0, 1, 0}}, std::vector<glm::vec3>{{0, 1, 0}}));
    EXPECT_FALSE(Comparer::SearchInside(std::vector<glm::vec3>{{1, 0, 0}}, std::vector<glm::vec3>{{1, 0, 0.001f}}));
}

TEST(ComparerTest, TransformsCompareByIdentityNotByPosition) {
    Engine::World world;
    Engine::Transform* a = &world.CreateObject("a").GetTransform();
    Engine::Transform* b = &world.CreateObject("b").GetTransform();
    Engine::Transform* twin = &world.CreateObject("twin").GetTransform();  // same pose as b
    using List = std::vector<const Engine::Transform*>;
    EXPECT_TRUE(Comparer::Compare(List{a, b, b}, List{b, a, b}));
    EXPECT_FALSE(Comparer::Compare(List{a, b}, List{a, twin}));
    EXPECT_TRUE(Comparer::SearchInside(List{a, b}, List{b}));
    EXPECT_FALSE(Comparer::SearchInside(List{a, b}, List{twin}));
}

// --- Raycaster --------------------------------------------------------------

class RaycasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        eye = &world.CreateObject("eye").GetTransform();
        ray.StartTransform = eye;
        ray.Direction = {0, 0, 1};
        ray.RayLength = 20.0f;
        // -1 has all bits set, so no layer is left out until a test narrows the mask.
        ray.layerMask = -1;
        ray.OnRayEnter.Subscribe(this, [this](Engine::Collider* c, Raycaster& r) { Record("enter", c, r); });
        ray.OnRayStay.Subscribe(this, [this](Engine::Collider* c, Raycaster& r) { Record("stay", c, r); });
        ray.OnRayExit.Subscribe(this, [this](Engine::Collider* c, Raycaster& r) { Record("exit", c, r); });
    }
    // The collider keeps its default size and reaches half a unit from its centre along the ray,
    // so a target at z = 3 is first touched at 2.5.
    Engine::GameObject& Target(const std::string& name, const glm::vec3& position, int layer = 0) {
        auto& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.layer = layer;
        object.AddComponent<Engine::BoxCollider>();
        return object;
    }
    void Record(const char* what, Engine::Collider* collider, Raycaster& from) {
        // The handler must be given the very raycaster that was cast, not a copy of it.
        EXPECT_EQ(&from, &ray);
        events.push_back(std::string(what) + " " + collider->Name());
    }

    Engine::World world;
    Engine::Transform* eye = nullptr;
    Raycaster ray;
    std::vector<std::string> events;
};

TEST_F(RaycasterTest, EnterStayThenExitWhenNothingIsHit) {
    auto& a = Target("A", {0, 0, 5});
    EXPECT_TRUE(ray.CastRay());
    EXPECT_EQ(ray.hit.collider, a.GetComponent<Engine::BoxCollider>());
    // The same collider as in the cast before, so this one reports a stay and not a second enter.
    EXPECT_TRUE(ray.CastRay());
    eye->SetPosition({0, 3, 0});
    EXPECT_FALSE(ray.CastRay());
    // A miss clears both the hit and the remembered collider, which is why a further miss has
    // nothing to leave.
    EXPECT_EQ(ray.hit.collider, nullptr);
    EXPECT_EQ(ray.previous.Get(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"enter A", "stay A", "exit A"}));
    EXPECT_FALSE(ray.CastRay());  // nothing before, nothing now: no event
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(RaycasterTest, MovingFromOneColliderToAnotherExitsThenEnters) {
    Target("A", {0, 0, 5});
    auto& b = Target("B", {4, 0, 5});
    EXPECT_TRUE(ray.CastRay());
    eye->SetPosition({4, 0, 0});
    // One cast raises two events here, and the exit from the old collider has to come before the
    // enter of the new one.
    EXPECT_TRUE(ray.CastRay());
    EXPECT_EQ(ray.previous.Get(), b.GetComponent<Engine::BoxCollider>());
    EXPECT_EQ(events, (std::vector<std::string>{"enter A", "exit A", "enter B"}));
}

TEST_F(RaycasterTest, HitsOnlyTheMaskedLayersWithinTheLength) {
    world.GetLayers().SetName(8, "Food");
    Target("near", {0, 0, 3}, 8);
    Target("far", {0, 0, 9}, 0);
    // With only the default layer in the mask the ray passes through the nearer target, which is
    // on layer 8.
    ray.layerMask = Raycaster::GetLayerMask(world, "Default", 0);
    EXPECT_TRUE(ray.CastRay());
    EXPECT_EQ(ray.hit.collider->Name(), "far");
    // The current mask is passed in, so the food layer is added to it. Both targets can now be hit
    // and the nearer one wins.
    ray.layerMask = Raycaster::GetLayerMask(world, "Food", ray.layerMask);
    EXPECT_TRUE(ray.CastRay());
    EXPECT_EQ(ray.hit.collider->Name(), "near");
    ray.RayLength = 2.0f;  // the near face is 2.5 away
    EXPECT_FALSE(ray.CastRay());
    EXPECT_EQ(events, (std::vector<std::string>{"enter far", "exit far", "enter near", "exit near"}));
}

TEST_F(RaycasterTest, GetLayerMaskAddsTheNamedLayersBit) {
    world.GetLayers().SetName(8, "Food");
    EXPECT_EQ(Raycaster::GetLayerMask(world, "Food", 0), 1 << 8);
    // The default layer is bit 0, so 4 | 1 gives 5.
    EXPECT_EQ(Raycaster::GetLayerMask(world, "Default", 4), 5);
    // Adding a layer that is already in the mask changes nothing.
    EXPECT_EQ(Raycaster::GetLayerMask(world, "Food", 1 << 8), 1 << 8);
    // An unknown name is layer -1, whose low five bits select bit 31.
    EXPECT_EQ(Raycaster::GetLayerMask(world, "Nowhere", 1), static_cast<int>(0x80000001u));
}

TEST_F(RaycasterTest, EventsWithoutSubscribersAreSkipped) {
    Raycaster quiet;
    quiet.StartTransform = eye;
    quiet.Direction = {0, 0, 1};
    quiet.RayLength = 20.0f;
    quiet.layerMask = -1;
    int entered = 0;
    quiet.OnRayEnter.Subscribe(&entered, [&](Engine::Collider*, Raycaster&) { ++entered; });
    Target("A", {0, 0, 5});
    // The three casts go through enter, stay and exit, although only the first of these has a
    // subscriber.
    EXPECT_TRUE(quiet.CastRay());
    EXPECT_TRUE(quiet.CastRay());
    eye->SetPosition({0, 5, 0});
    EXPECT_FALSE(quiet.CastRay());
    EXPECT_EQ(entered, 1);
}

TEST_F(RaycasterTest, ADestroyedColliderIsNoLongerThePreviousOne) {
    auto& a = Target("A", {0, 0, 5});
    EXPECT_TRUE(ray.CastRay());
    world.DestroyImmediate(a);
    // The destroyed collider has dropped out of `previous`, so the miss raises no exit. A handler
    // would otherwise be given a collider that no longer exists.
    EXPECT_FALSE(ray.CastRay());
    auto& again = Target("A2", {0, 0, 5});
    EXPECT_TRUE(ray.CastRay());
    EXPECT_EQ(ray.previous.Get(), again.GetComponent<Engine::BoxCollider>());
    EXPECT_EQ(events, (std::vector<std::string>{"enter A", "enter A2"}));
}

TEST_F(RaycasterTest, WithoutAStartTransformNothingIsHit) {
    Target("A", {0, 0, 5});
    EXPECT_TRUE(ray.CastRay());
    ray.StartTransform = nullptr;
    // A missing start counts as a miss, so the collider entered before still gets its exit.
    EXPECT_FALSE(ray.CastRay());
    EXPECT_EQ(events, (std::vector<std::string>{"enter A", "exit A"}));
}

// --- TransformUtility -------------------------------------------------------

class TransformUtilityTest : public ::testing::Test {
protected:
    // The position is in world space even when a parent is given, and the object belongs to the
    // test's world.
    Engine::Transform* At(const glm::vec3& position, Engine::Transform* parent = nullptr) {
        auto& t = world.CreateObject("t", parent).GetTransform();
        t.SetPosition(position);
        return &t;
    }
    Engine::World world;
};

TEST_F(TransformUtilityTest, CenterIsTheMiddleOfTheBoundingBoxNotTheMean) {
    // The box runs from 0 to 10 and its middle is 5, while the mean of the three points would be
    // 4.
    EXPECT_EQ(TransformUtility::Center({At({0, 0, 0}), At({2, 0, 0}), At({10, 0, 0})}), glm::vec3(5, 0, 0));
    // Each axis is taken by itself: x from 1 to 3 gives 2, y from -1 to 5 gives 2, z from -2 to 4
    // gives 1.
    EXPECT_EQ(TransformUtility::Center({At({1, 5, -2}), At({3, -1, 4}), At({2, 0, 0})}), glm::vec3(2, 2, 1));
    EXPECT_EQ(TransformUtility::Center({At({7, 8, 9})}), glm::vec3(7, 8, 9));
    // An empty list gives the origin, which a caller cannot tell from a real centre there.
    EXPECT_EQ(TransformUtility::Center({}), glm::vec3(0));
}

TEST_F(TransformUtilityTest, CenterUsesWorldPositions) {
    Engine::Transform* parent = At({10, 0, 0});
    Engine::Transform* child = At({12, 0, 0}, parent);
    parent->SetPosition({20, 0, 0});  // the child moves with it, to x = 22
    // (0 + 22) / 2 is 11. The child's local x is only 2 and would have given 1.
    EXPECT_EQ(TransformUtility::Center({At({0, 0, 0}), child}), glm::vec3(11, 0, 0));
}

TEST_F(TransformUtilityTest, SortByDistanceIsAscendingAndKeepsTiesInOrder) {
    Engine::Transform* a = At({3, 0, 0});
    Engine::Transform* b = At({1, 0, 0});
    Engine::Transform* c = At({0, -3, 0});  // as far as a
    Engine::Transform* d = At({0, 0, 2});
    std::vector<Engine::Transform*> list{a, b, c, d};
    // The distances are 3, 1, 3 and 2. The tie between a and c keeps the order of the input.
    TransformUtility::SortByDistance(list, glm::vec3(0));
    EXPECT_EQ(list, (std::vector<Engine::Transform*>{b, d, a, c}));
    // Seen from a's own position, a is at distance 0 and c, at about 4.24, is now the farthest.
    TransformUtility::SortByDistance(list, glm::vec3(3, 0, 0));
    EXPECT_EQ(list.front(), a);
    EXPECT_EQ(list.back(), c);
}

}  // namespace
}  // namespace Tovara
