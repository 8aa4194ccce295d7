/*
 * Checks when rigid bodies fall asleep, what holds while they sleep and what wakes them, by
 * stepping whole worlds and reading positions back. The fixture supplies a world with a floor, and
 * the helpers from PhysicsScene.h add objects, boxes and bodies to it. Tests let the simulation
 * run for seconds before they assert, so the waiting time belongs to the setup. The table of
 * disturbances builds a fresh world for each case, so that one case cannot leave anything moved or
 * awake for the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "PhysicsScene.h"

using namespace PhysicsTest;

namespace {

class SleepTest : public ::testing::Test {
protected:
    SleepTest() {
        // The floor is 1 high and centred at y = -0.5, so its top lies at y = 0. A crate of size
        // 0.5 therefore rests with its centre at y = 0.25, the height the tests expect. It has a
        // collider but no body.
        auto& ground = Object(world, "floor", {0, -0.5f, 0});
        floor = &Box(ground, glm::vec3(20, 1, 20));
    }
    // A crate dropped onto the floor and left until it sleeps.
    Engine::Rigidbody& SleepingCrate(const glm::vec3& position = {0, 0.6f, 0}) {
        auto& object = Object(world, "crate", position);
        Box(object, glm::vec3(0.5f));
        auto& body = Body(object);
        StepFor(world, 3.0f);
        return body;
    }
    Engine::World world;
    Engine::BoxCollider* floor = nullptr;
};

TEST_F(SleepTest, ARestingBodyFallsAsleepWhereItSettledAndStaysThere) {
    Engine::Rigidbody& body = SleepingCrate();
    ASSERT_TRUE(body.IsSleeping());
    const glm::vec3 rest = body.GetTransform().Position();
    EXPECT_NEAR(rest.y, 0.25f, 0.01f);
    EXPECT_EQ(body.velocity, glm::vec3(0.0f));
    StepFor(world, 2.0f);
    EXPECT_TRUE(body.IsSleeping());
    // Compared exactly, without a tolerance: two more seconds asleep must not shift the crate by
    // even a rounding error.
    EXPECT_EQ(body.GetTransform().Position(), rest);
}

TEST_F(SleepTest, AFallingOrSpinningBodyStaysAwake) {
    // It gets no collider, so nothing can stop its fall and bring it to rest.
    auto& faller = Object(world, "faller", {0, 50, 0});
    auto& falling = Body(faller);
    auto& spinner = Object(world, "spinner", {5, 3, 0});
    auto& spinning = Body(spinner);
    // With gravity and angular drag both off, the spin does not fade and the position does not
    // change, so rotation alone has to keep this body awake.
    spinning.useGravity = false;
    spinning.angularDrag = 0.0f;
    spinning.angularVelocity = {0, 1, 0};
    StepFor(world, 2.0f);
    EXPECT_FALSE(falling.IsSleeping());
    EXPECT_FALSE(spinning.IsSleeping());
}

// Each way of disturbing a sleeping crate wakes it, and it then moves as an awake body would.
TEST_F(SleepTest, ASleepingBodyWakesWhenDisturbed) {
    // disturb acts once on the settled scene; moved then compares the crate's position before the
    // disturbance with the one 30 frames later.
    struct Case {
        std::string name;
        std::function<void(Engine::World&, Engine::Rigidbody&, Engine::BoxCollider& floor)> disturb;
        std::function<bool(const glm::vec3& before, const glm::vec3& after)> moved;
    };
    const auto rose = [](const glm::vec3& before, const glm::vec3& after) { return after.y > before.y + 0.05f; };
    const auto fell = [](const glm::vec3& before, const glm::vec3& after) { return after.y < before.y - 0.1f; };
    const auto slid = [](const glm::vec3& before, const glm::vec3& after) { return after.x > before.x + 0.05f; };
    const Case cases[] = {
        {"a force", [](auto&, auto& body, auto&) { body.AddForce({0, 20, 0}, Engine::ForceMode::Impulse); }, rose},
        {"a torque and a push",
         [](auto&, auto& body, auto&) {
             body.AddTorque({0, 0, 1}, Engine::ForceMode::VelocityChange);
             body.AddForce({3, 0, 0}, Engine::ForceMode::VelocityChange);
         },
         slid},
        {"a velocity set by code", [](auto&, auto& body, auto&) { body.velocity = {0, 4, 0}; }, rose},
        {"moved up by code", [](auto&, auto& body, auto&) { body.GetTransform().Translate({0, 2, 0}); },
         [](const glm::vec3& before, const glm::vec3& after) { return after.y < before.y + 1.9f; }},
        {"MovePosition", [](auto&, auto& body, auto&) { body.MovePosition(body.GetTransform().Position() + glm::vec3(0, 2, 0)); },
         [](const glm::vec3& before, const glm::vec3& after) { return after.y < before.y + 1.9f; }},
        {"the floor switched off", [](auto&, auto&, auto& floor) { floor.SetEnabled(false); }, fell},
        {"a crate dropped on it",
         [](auto& world, auto&, auto&) {
             // Its underside starts at y = 0.75 and the sleeping crate's top is at 0.5, so it
             // falls 0.25 before it hits. The offset of 0.2 in x makes the blow land off centre.
             auto& object = Object(world, "dropped", {0.2f, 1.0f, 0});
             Box(object, glm::vec3(0.5f));
             Body(object).mass = 5.0f;
         },
         [](const glm::vec3& before, const glm::vec3& after) { return glm::length(after - before) > 0.01f; }},
        {"a kinematic pusher", [](Engine::World& world, Engine::Rigidbody&, Engine::BoxCollider&) {
             // The facing sides start 0.1 apart: the pusher's at x = -0.35, the crate's at -0.25.
             // At 0.02 per Update the gap closes after about five updates.
             auto& object = Object(world, "pusher", {-0.6f, 0.25f, 0});
             Box(object, glm::vec3(0.5f));
             auto& pusher = Body(object, true);
             struct Push : Engine::Component {
                 Engine::Rigidbody* body = nullptr;
                 void Update() override {
                     body->MovePosition(body->GetTransform().Position() + glm::vec3(0.02f, 0, 0));
                 }
             };
             // The pointer has to be set before the world is stepped, because Update uses it
             // without a check.
             object.AddComponent<Push>().body = &pusher;
         },
         slid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::World local;
        auto& ground = Object(local, "floor", {0, -0.5f, 0});
        auto& localFloor = Box(ground, glm::vec3(20, 1, 20));
        auto& object = Object(local, "crate", {0, 0.6f, 0});
        Box(object, glm::vec3(0.5f));
        auto& body = Body(object);
        StepFor(local, 3.0f);
        ASSERT_TRUE(body.IsSleeping());
        const glm::vec3 before = object.GetTransform().Position();
        c.disturb(local, body, localFloor);
        // The two cases that lift the crate by 2 expect it below before + 1.9 after these frames,
        // so it must have begun to fall again and not hang where it was put.
        for (int i = 0; i < 30; ++i) local.Step(kFrame);
        EXPECT_TRUE(c.moved(before, object.GetTransform().Position()))
            << "from " << before.y << " to " << object.GetTransform().Position().y;
    }
}

TEST_F(SleepTest, AStackFallsAsleepAndStaysStacked) {
    // Both crates start about 0.01 above their resting place, so the stack settles without a real
    // impact.
    auto& lower = Object(world, "lower", {0, 0.26f, 0});
    Box(lower, glm::vec3(0.5f));
    auto& lowerBody = Body(lower);
    auto& upper = Object(world, "upper", {0, 0.77f, 0});
    Box(upper, glm::vec3(0.5f));
    auto& upperBody = Body(upper);
    StepFor(world, 4.0f);
    EXPECT_TRUE(lowerBody.IsSleeping());
    EXPECT_TRUE(upperBody.IsSleeping());
    EXPECT_NEAR(upper.GetTransform().Position().y, 0.75f, 0.02f);
    // Pushing the upper one wakes it; it slides off and the lower one wakes as it leaves.
    upperBody.AddForce({4, 0, 0}, Engine::ForceMode::VelocityChange);
    StepFor(world, 2.0f);
    // 0.5 is a full crate width sideways, and a height below 0.5 rules out that the crate still
    // rests on the lower one at 0.75.
    EXPECT_GT(upper.GetTransform().Position().x, 0.5f);
    EXPECT_LT(upper.GetTransform().Position().y, 0.5f);
    EXPECT_NEAR(lower.GetTransform().Position().y, 0.25f, 0.02f);
}

TEST_F(SleepTest, WithSleepingSwitchedOffBodiesNeverSleep) {
    // Set before the crate is stepped, since SleepingCrate already runs three seconds, long enough
    // for a crate to sleep by default.
    world.System<Engine::PhysicsWorld>().allowSleeping = false;
    Engine::Rigidbody& body = SleepingCrate();
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_NEAR(body.GetTransform().Position().y, 0.25f, 0.01f);
}

TEST_F(SleepTest, SleepAndWakeUpCanBeAskedFor) {
    auto& object = Object(world, "ball", {0, 5, 0});
    auto& body = Body(object);
    // Called before the first step, so the ball has had no chance to fall and must still be at
    // exactly y = 5 a second later.
    body.Sleep();
    StepFor(world, 1.0f);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(0, 5, 0));  // asleep in mid-air: no gravity
    body.WakeUp();
    StepFor(world, 0.5f);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_LT(object.GetTransform().Position().y, 4.0f);
}

}  // namespace
