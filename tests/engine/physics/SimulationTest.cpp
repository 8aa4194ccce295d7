/*
 * Runs small scenes through the physics step and compares the outcome with values worked out by
 * hand, from free fall and forces to resting, bouncing, stacking and pushing. Tests that check
 * exact motion count single steps of kStep, while those that wait for things to settle use StepFor
 * and looser tolerances. Tests that loop over cases build a local world for each one, so no body
 * or contact carries over. The last two tests share a scene of randomly flung pieces, once to see
 * it settle and once to see it repeat exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsScene.h"

using namespace PhysicsTest;

namespace {

// The expected values below assume that one Step of this length advances the physics exactly once.
constexpr float kStep = 0.02f;

class SimulationTest : public ::testing::Test {
protected:
    // A floor whose top face is at y = 0.
    Engine::GameObject& Floor(const glm::vec3& size = glm::vec3(20, 1, 20)) {
        auto& floor = Object(world, "floor", {0, -size.y * 0.5f, 0});
        Box(floor, size);
        return floor;
    }
    Engine::World world;
};

TEST_F(SimulationTest, FreeFallFollowsGravityStepByStep) {
    auto& ball = Object(world, "ball", {0, 10, 0});
    auto& body = Body(ball);
    // Fifty steps of 0.02 make one second, so the speed reaches 9.81. The fall is 9.81 * 0.0004 *
    // 1275, about 5.003, slightly more than the 4.905 of the continuous formula, and the tolerance
    // is tight enough to tell them apart.
    for (int i = 0; i < 50; ++i) world.Step(kStep);
    EXPECT_NEAR(body.velocity.y, -9.81f, 1e-4f);
    // Semi-implicit Euler: the velocity of each step moves the body.
    EXPECT_NEAR(ball.GetTransform().Position().y, 10.0f - 9.81f * kStep * kStep * (50 * 51 / 2), 1e-3f);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().x, 0.0f);
}

TEST_F(SimulationTest, KinematicAndGravityFreeBodiesStayPut) {
    auto& fixed = Object(world, "fixed", {0, 5, 0});
    auto& kinematic = Body(fixed, true);
    kinematic.AddForce({100, 0, 0});
    auto& floating = Object(world, "floating", {3, 5, 0});
    Body(floating).useGravity = false;
    StepFor(world, 1.0f);
    // The comparison is exact because these positions should not be integrated into even a tiny
    // drift.
    EXPECT_EQ(fixed.GetTransform().Position(), glm::vec3(0, 5, 0));
    EXPECT_EQ(floating.GetTransform().Position(), glm::vec3(3, 5, 0));
}

struct ForceCase {
    Engine::ForceMode mode;
    float expectedSpeed;  // after one step, for a push of 10 on a body of mass 2
};

TEST_F(SimulationTest, ForceModesScaleByMassAndStepAsDocumented) {
    // With a push of 10, mass 2 and a step of 0.02 the speeds are 0.1, 0.2, 5 and 10. The first
    // two depend on the step length, and the first and third on the mass.
    const ForceCase cases[] = {
        {Engine::ForceMode::Force, 10.0f / 2.0f * kStep},
        {Engine::ForceMode::Acceleration, 10.0f * kStep},
        {Engine::ForceMode::Impulse, 10.0f / 2.0f},
        {Engine::ForceMode::VelocityChange, 10.0f},
    };
    for (const ForceCase& c : cases) {
        Engine::World local;
        auto& object = Object(local, "piece", {0, 0, 0});
        auto& body = Body(object);
        body.useGravity = false;
        body.mass = 2.0f;
        body.AddForce({10, 0, 0}, c.mode);
        EXPECT_EQ(body.velocity.x, 0.0f);  // takes effect in the next step
        local.Step(kStep);
        EXPECT_NEAR(body.velocity.x, c.expectedSpeed, 1e-5f);
        local.Step(kStep);  // applied once only
        EXPECT_NEAR(body.velocity.x, c.expectedSpeed, 1e-5f);
        // The new speed already moves the body in the step that applies it, so two steps cover two
        // full distances: for the impulse, 2 * 5 * 0.02 = 0.2.
        EXPECT_NEAR(object.GetTransform().Position().x, 2.0f * c.expectedSpeed * kStep, 1e-5f);
    }
}

TEST_F(SimulationTest, TorqueSpinsABodyAboutItsCentre) {
    auto& object = Object(world, "wheel", {0, 2, 0});
    Box(object, glm::vec3(1));
    auto& body = Body(object);
    body.useGravity = false;
    // Drag would slow the spin during the eleven steps and spoil the angle expected below.
    body.angularDrag = 0.0f;
    body.AddTorque({0, 1, 0}, Engine::ForceMode::Impulse);
    world.Step(kStep);
    // A unit cube of mass 1 has inertia 1/6 about each axis.
    EXPECT_NEAR(body.angularVelocity.y, 6.0f, 1e-4f);
    for (int i = 0; i < 10; ++i) world.Step(kStep);
    const glm::vec3 right = object.GetTransform().Right();
    // Turning about +y carries the right axis from +x towards -z, hence the minus sign. The
    // expected angle is 6 * 0.02 * 11 = 1.32 radians, less than half a turn, so atan2 does not
    // wrap.
    EXPECT_NEAR(std::atan2(-right.z, right.x), 6.0f * kStep * 11, 0.01f);
    EXPECT_NEAR(object.GetTransform().Position().y, 2.0f, 1e-5f);
}

// A box dropped from height (and turned) comes to rest flat on the floor.
struct RestCase {
    const char* name;
    glm::vec3 euler;
    float bounciness;
};

TEST_F(SimulationTest, FallingBoxComesToRestOnTheFloor) {
    const RestCase cases[] = {{"flat", {0, 0, 0}, 0.0f},
                              {"turned about y", {0, 30, 0}, 0.0f},
                              {"tilted", {20, 10, 15}, 0.0f},
                              {"tilted and bouncy", {0, 0, 35}, 0.4f}};
    for (const RestCase& c : cases) {
        Engine::World local;
        auto& floor = Object(local, "floor", {0, -0.5f, 0});
        Box(floor, glm::vec3(20, 1, 20));
        auto& crate = Object(local, "crate", {0, 3, 0});
        crate.GetTransform().SetEulerAngles(c.euler);
        Box(crate, glm::vec3(1.0f)).bounciness = c.bounciness;
        auto& body = Body(crate);
        StepFor(local, 4.0f);

        const glm::vec3 up = crate.GetTransform().Up();
        const glm::vec3 right = crate.GetTransform().Right();
        const glm::vec3 forward = crate.GetTransform().Forward();
        // Whichever face it landed on faces up.
        const float flatness = std::max({std::abs(up.y), std::abs(right.y), std::abs(forward.y)});
        // The local axis closest to vertical has a y part near 1 when a face lies flat; 0.999
        // allows a tilt of about 2.5 degrees. A box balanced on an edge at 45 degrees would give
        // about 0.707.
        EXPECT_GT(flatness, 0.999f) << c.name;
        EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.01f) << c.name;
        EXPECT_LT(glm::length(body.velocity), 0.01f) << c.name;
        EXPECT_LT(glm::length(body.angularVelocity), 0.01f) << c.name;
        // And stays there without creeping.
        const glm::vec3 rest = crate.GetTransform().Position();
        // Low speed at one moment does not rule out slow sliding, so the position is compared
        // again after two more seconds.
        StepFor(local, 2.0f);
        EXPECT_LT(glm::length(crate.GetTransform().Position() - rest), 0.002f) << c.name;
    }
}

TEST_F(SimulationTest, SphereSettlesOnABox) {
    Floor();
    auto& ball = Object(world, "ball", {0, 2, 0});
    Sphere(ball, 0.3f);
    auto& body = Body(ball);
    StepFor(world, 3.0f);
    // At rest the centre is one radius above the floor.
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.3f, 0.01f);
    EXPECT_LT(glm::length(body.velocity), 0.01f);
}

TEST_F(SimulationTest, BouncinessReturnsAShareOfTheDropHeight) {
    auto& floor = Floor();
    floor.GetComponent<Engine::BoxCollider>()->bounciness = 0.8f;
    auto& ball = Object(world, "ball", {0, 3, 0});
    // Floor and ball get the same value, so averaging the two or taking the larger or smaller
    // gives 0.8 alike.
    Sphere(ball, 0.25f).bounciness = 0.8f;
    auto& body = Body(ball);
    float lowest = 10.0f;
    // Steps through the fall and stops once the ball is moving up while still below y = 1, just
    // after the bounce. The time limit inside ends the test if no bounce comes, which would
    // otherwise loop forever.
    while (body.velocity.y <= 0.0f || ball.GetTransform().Position().y > 1.0f) {
        world.Step(kStep);
        lowest = std::min(lowest, ball.GetTransform().Position().y);
        ASSERT_LT(world.GetTime().Time(), 3.0);
    }
    float highest = 0.0f;
    // Follows the climb until the velocity turns downwards, with a limit of 100 steps.
    for (int i = 0; i < 100 && body.velocity.y >= 0.0f; ++i) {
        world.Step(kStep);
        highest = std::max(highest, ball.GetTransform().Position().y);
    }
    EXPECT_GT(lowest, 0.2f);  // never sank into the floor
    // Restitution 0.8 keeps 64% of the drop height; allow for the step size.
    const float ratio = (highest - 0.25f) / (3.0f - 0.25f);
    EXPECT_GT(ratio, 0.5f);
    EXPECT_LT(ratio, 0.8f);
}

TEST_F(SimulationTest, BoxesStackOnEachOther) {
    Floor();
    auto& lower = Object(world, "lower", {0, 0.5f, 0});
    Box(lower);
    Body(lower);
    auto& upper = Object(world, "upper", {0.2f, 2.0f, 0});
    Box(upper, glm::vec3(0.8f));
    auto& upperBody = Body(upper);
    StepFor(world, 4.0f);
    EXPECT_NEAR(lower.GetTransform().Position().y, 0.5f, 0.01f);
    // The lower box's top is at 1.0 and the upper box's half height is 0.4. The sideways offset of
    // 0.2 keeps its centre above the lower box, so it should neither tip nor slide.
    EXPECT_NEAR(upper.GetTransform().Position().y, 1.4f, 0.02f);
    EXPECT_NEAR(upper.GetTransform().Position().x, 0.2f, 0.02f);
    EXPECT_LT(glm::length(upperBody.velocity), 0.01f);
}

TEST_F(SimulationTest, FastBodyDoesNotPassThroughAThinFloor) {
    Floor(glm::vec3(20, 0.1f, 20));
    auto& shard = Object(world, "shard", {0, 1, 0});
    Box(shard, glm::vec3(0.2f));
    auto& body = Body(shard);
    // Unchecked, the shard would go from y = 1 to about 0.2 and then to about -0.6, clear above
    // the floor at one step and clear below it at the next, so testing overlap at step ends would
    // miss it.
    body.velocity = {0, -40, 0};  // 0.8 units per step, far more than the floor is thick
    StepFor(world, 2.0f);
    EXPECT_NEAR(shard.GetTransform().Position().y, 0.1f, 0.01f);
}

TEST_F(SimulationTest, DynamicBodiesPushEachOther) {
    auto& left = Object(world, "left", {-2, 0, 0});
    Sphere(left, 0.5f);
    auto& leftBody = Body(left);
    leftBody.useGravity = false;
    leftBody.velocity = {3, 0, 0};
    auto& right = Object(world, "right", {2, 0, 0});
    Sphere(right, 0.5f);
    auto& rightBody = Body(right);
    rightBody.useGravity = false;
    rightBody.velocity = {-3, 0, 0};
    // The surfaces start 3 apart and close at 6 per second, so they meet after half a second and
    // the rest of the time tests the outcome.
    StepFor(world, 2.0f);
    const float gap = right.GetTransform().Position().x - left.GetTransform().Position().x;
    // Two radii make 1.0; the margin allows a slight overlap.
    EXPECT_GT(gap, 0.98f);
    // Equal masses: the momentum stays zero and nobody crossed over.
    EXPECT_NEAR(leftBody.velocity.x + rightBody.velocity.x, 0.0f, 1e-4f);
    EXPECT_LT(left.GetTransform().Position().x, 0.0f);
}

TEST_F(SimulationTest, MovedKinematicBodyPushesAndIsNotPushed) {
    Floor();
    auto& pusher = Object(world, "pusher", {-2, 0.5f, 0});
    Box(pusher);
    auto& pusherBody = Body(pusher, true);
    auto& crate = Object(world, "crate", {0, 0.5f, 0});
    Box(crate);
    Body(crate);
    StepFor(world, 0.5f);
    for (int i = 0; i < 100; ++i) {
        // The target is taken from the current position each time, so a move that was late or
        // blocked would leave the pusher short of x = 2 after 100 moves of 0.04.
        pusherBody.MovePosition(pusher.GetTransform().Position() + glm::vec3(2.0f * kStep, 0, 0));
        world.Step(kStep);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(pusher.GetTransform().Position().y, 0.5f, 1e-6f);
    // The pusher's front face ends at 2.5 and the crate's centre is half a unit further, at 3.0 or
    // beyond; 2.9 leaves room for some overlap.
    EXPECT_GT(crate.GetTransform().Position().x, 2.9f);  // ahead of the pusher's face
}

// Pieces of a broken plate: flung by random forces, they all settle on the floor.
struct Shards {
    explicit Shards(Engine::World& world) {
        auto& floor = Object(world, "floor", {0, -0.5f, 0});
        // Pieces thrown sideways need ground under them wherever they land, or they would fall on
        // and not settle.
        Box(floor, glm::vec3(200, 1, 200));
        auto& plate = Object(world, "plate", {0, 1, 0});
        for (int i = 0; i < 8; ++i) {
            // 0.785 is close to a quarter of pi, so the eight pieces stand about 45 degrees apart
            // around a circle.
            const float angle = static_cast<float>(i) * 0.785f;
            auto& piece = Object(world, "piece", {0.3f * std::cos(angle), 1.0f, 0.3f * std::sin(angle)},
                                 &plate.GetTransform());
            piece.GetTransform().SetEulerAngles({0, glm::degrees(angle), 0});
            Box(piece, glm::vec3(0.25f, 0.05f, 0.15f));
            auto& body = Body(piece);
            // Braces evaluate their parts from left to right, so the draws for x, y and z come in
            // a fixed order, which the repeatability test needs.
            const glm::vec3 r{world.GetRandom().Range(-5.0f, 5.0f), world.GetRandom().Range(-5.0f, 5.0f),
                              world.GetRandom().Range(-5.0f, 5.0f)};
            body.AddForce(100.0f * r);
            pieces.push_back(&body);
        }
    }
    // The world owns the bodies; these pointers are valid while it lives and the pieces are not
    // destroyed. They stay in creation order.
    std::vector<Engine::Rigidbody*> pieces;
};

TEST_F(SimulationTest, BrokenPlatePiecesSettleOnTheFloor) {
    Shards shards(world);
    StepFor(world, 6.0f);
    for (Engine::Rigidbody* piece : shards.pieces) {
        const glm::vec3 p = piece->GetTransform().Position();
        // A centre at or below zero would mean that the piece had sunk into the floor or fallen
        // past it.
        EXPECT_GT(p.y, 0.0f);
        EXPECT_LT(p.y, 0.2f);  // lying down, not on an edge or in the air
        EXPECT_LT(glm::length(piece->velocity), 0.05f);
        EXPECT_LT(glm::length(piece->angularVelocity), 0.1f);
        EXPECT_TRUE(piece->IsSleeping());
    }
}

TEST_F(SimulationTest, SameSceneGivesTheSameResult) {
    auto run = [] {
        // Both runs build their world with the same argument, so the random forces should match
        // too.
        Engine::World local(7);
        Shards shards(local);
        StepFor(local, 2.0f);
        // Positions are copied out because the local world and its bodies are gone when the lambda
        // returns.
        std::vector<glm::vec3> positions;
        for (Engine::Rigidbody* piece : shards.pieces) positions.push_back(piece->GetTransform().Position());
        return positions;
    };
    const auto first = run();
    const auto second = run();
    // Floats are compared without tolerance, piece by piece, so any difference between the runs in
    // draws, order or rounding that reaches a position fails the test.
    EXPECT_EQ(first, second);
}

}  // namespace
