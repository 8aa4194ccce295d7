// The physics world keeps its colliders and what body each belongs to from
// one fixed step to the next; every change to them must reach the next step.
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "PhysicsScene.h"

using namespace PhysicsTest;

namespace {

constexpr float kFixedStep = 0.02f;

// A static trigger with a box overlapping it, the box on an object that may
// have a kinematic body, and a separate kinematic body object to move it under.
struct Scene {
    Engine::World world;
    Engine::GameObject& sensor = Object(world, "sensor", {0, 0, 0});
    Engine::BoxCollider& sensorBox = Box(sensor, glm::vec3(2.0f), true);
    TriggerLog& sensorLog = sensor.AddComponent<TriggerLog>();
    Engine::GameObject& holder = Object(world, "holder", {5, 0, 0});
    Engine::Rigidbody& holderBody = Body(holder, true);
    Engine::GameObject& thing = Object(world, "thing", {0.5f, 0, 0});
    Engine::BoxCollider& thingBox = Box(thing);

    std::size_t Contacts() { return world.System<Engine::PhysicsWorld>().TriggerContactCount(); }
};

struct MembershipCase {
    const char* name;
    std::function<void(Scene&)> arrange;  // before the first steps
    std::function<void(Scene&)> change;   // between two fixed steps
    bool touchingBefore;
    bool touchingAfter;
};

const MembershipCase kMembershipCases[] = {
    {"ColliderEnabled", [](Scene& s) { Body(s.thing, true); s.thingBox.SetEnabled(false); },
     [](Scene& s) { s.thingBox.SetEnabled(true); }, false, true},
    {"ColliderDisabled", [](Scene& s) { Body(s.thing, true); }, [](Scene& s) { s.thingBox.SetEnabled(false); }, true,
     false},
    {"ObjectDeactivated", [](Scene& s) { Body(s.thing, true); }, [](Scene& s) { s.thing.SetActive(false); }, true,
     false},
    {"ObjectDestroyed", [](Scene& s) { Body(s.thing, true); }, [](Scene& s) { s.world.DestroyImmediate(s.thing); },
     true, false},
    {"TriggerEnabled", [](Scene& s) { Body(s.thing, true); s.sensorBox.SetEnabled(false); },
     [](Scene& s) { s.sensorBox.SetEnabled(true); }, false, true},
    {"BodyAdded", [](Scene&) {}, [](Scene& s) { Body(s.thing, true); }, false, true},
    {"BodyDisabled", [](Scene& s) { Body(s.thing, true); },
     [](Scene& s) { s.thing.GetComponent<Engine::Rigidbody>()->SetEnabled(false); }, true, false},
    {"MovedUnderABody", [](Scene&) {}, [](Scene& s) { s.thing.GetTransform().SetParent(&s.holder.GetTransform()); },
     false, true},
    {"MovedAwayFromItsBody", [](Scene& s) { s.thing.GetTransform().SetParent(&s.holder.GetTransform()); },
     [](Scene& s) { s.thing.GetTransform().SetParent(nullptr); }, true, false},
    // A collider's placed shape is kept while nothing about it changes; each
    // of these changes must place it again.
    {"ObjectMovedAway", [](Scene& s) { Body(s.thing, true); },
     [](Scene& s) { s.thing.GetTransform().SetPosition({4, 0, 0}); }, true, false},
    {"ParentMovedAway", [](Scene& s) { s.thing.GetTransform().SetParent(&s.holder.GetTransform()); },
     [](Scene& s) { s.holder.GetTransform().SetPosition({9, 0, 0}); }, true, false},
    {"BoxGrown", [](Scene& s) { Body(s.thing, true); s.thing.GetTransform().SetPosition({2, 0, 0}); },
     [](Scene& s) { s.thingBox.size = glm::vec3(3.0f); }, false, true},
    {"BoxCentreShifted", [](Scene& s) { Body(s.thing, true); },
     [](Scene& s) { s.thingBox.center = glm::vec3(3, 0, 0); }, true, false},
    {"ObjectScaledUp", [](Scene& s) { Body(s.thing, true); s.thing.GetTransform().SetPosition({2, 0, 0}); },
     [](Scene& s) { s.thing.GetTransform().SetLocalScale(glm::vec3(3.0f)); }, false, true},
    {"SphereRadiusGrown",
     [](Scene& s) { s.thingBox.SetEnabled(false); Body(s.thing, true); Sphere(s.thing, 0.2f); s.thing.GetTransform().SetPosition({2, 0, 0}); },
     [](Scene& s) { s.thing.GetComponent<Engine::SphereCollider>()->radius = 1.5f; }, false, true},
    {"TheBodysObjectDeactivated", [](Scene& s) { s.thing.GetTransform().SetParent(&s.holder.GetTransform()); },
     [](Scene& s) { s.holderBody.SetEnabled(false); }, true, false},
};

void PrintTo(const MembershipCase& c, std::ostream* os) { *os << c.name; }

class ColliderListTest : public ::testing::TestWithParam<MembershipCase> {};

TEST_P(ColliderListTest, AChangeBetweenStepsReachesTheNextStep) {
    const MembershipCase& c = GetParam();
    Scene s;
    c.arrange(s);
    for (int i = 0; i < 5; ++i) s.world.Step(kFixedStep);
    EXPECT_EQ(s.Contacts(), c.touchingBefore ? 1u : 0u);
    const std::size_t enteredBefore = s.sensorLog.entered.size();
    EXPECT_EQ(enteredBefore, c.touchingBefore ? 1u : 0u);

    c.change(s);
    s.world.Step(kFixedStep);
    EXPECT_EQ(s.Contacts(), c.touchingAfter ? 1u : 0u);
    EXPECT_EQ(s.sensorLog.entered.size(), enteredBefore + (c.touchingAfter && !c.touchingBefore ? 1u : 0u));

    // And it stays that way: nothing gone comes back, nothing found is lost.
    for (int i = 0; i < 10; ++i) s.world.Step(kFixedStep);
    EXPECT_EQ(s.Contacts(), c.touchingAfter ? 1u : 0u);
    EXPECT_EQ(s.sensorLog.entered.size(), enteredBefore + (c.touchingAfter && !c.touchingBefore ? 1u : 0u));
}

INSTANTIATE_TEST_SUITE_P(Changes, ColliderListTest, ::testing::ValuesIn(kMembershipCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A falling box and a floor that comes and goes while it falls.
TEST(ColliderListSolidTest, AFloorEnabledMidFallCatchesTheBoxAndOneDisabledLetsItDrop) {
    Engine::World world;
    auto& floor = Object(world, "floor", {0, -0.5f, 0});
    auto& floorBox = Box(floor, glm::vec3(10, 1, 10));
    floorBox.SetEnabled(false);
    auto& crate = Object(world, "crate", {0, 3, 0});
    Body(crate);
    Box(crate);

    StepFor(world, 0.3f);  // falling, nothing below yet
    const float fallen = crate.GetTransform().Position().y;
    ASSERT_GT(fallen, 0.5f);
    floorBox.SetEnabled(true);
    StepFor(world, 2.0f);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);

    // A ray down finds the crate's top, then past it, with the crate gone, the floor.
    Engine::RaycastHit hit;
    ASSERT_TRUE(world.System<Engine::PhysicsWorld>().Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 0.03f);

    floorBox.SetEnabled(false);
    StepFor(world, 0.5f);
    EXPECT_LT(crate.GetTransform().Position().y, 0.0f);  // woken by the floor going, and falling
    EXPECT_FALSE(world.System<Engine::PhysicsWorld>().Raycast({3, 5, 0}, {0, -1, 0}, 10.0f, hit));
}

}  // namespace
