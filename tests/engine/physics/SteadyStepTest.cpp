/*
 * Builds one crowded scene and sets limits on stepping it: no allocations once it is warm, and a
 * bound on the mean time of a physics step. Both tests run the scene before measuring, so that
 * start-up work stays out of the result. The allocation test steps the whole world, while the
 * timing test calls the physics system directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "PhysicsScene.h"
#include "support/AllocationCounter.h"


using namespace PhysicsTest;

namespace {

// Rides a circle, moved by code every frame like a plate on its path.
struct CircleRider : Engine::Component {
    float radius = 1.0f, speed = 1.0f, phase = 0.0f;
    void Update() override {
        // Worked out from the world clock instead of added up per frame, so the place on the
        // circle depends only on phase, speed and time.
        const float angle = phase + speed * static_cast<float>(GetWorld().GetTime().Time());
        GetTransform().SetPosition({radius * std::cos(angle), 0.5f, radius * std::sin(angle)});
    }
};

struct Counter : Engine::Component {
    int enters = 0;
    void OnTriggerEnter(Engine::Collider&) override { ++enters; }
};

// 100 moving kinematic triggers over 40 seats, 20 loose crates on a floor.
struct BusyScene {
    explicit BusyScene(Engine::World& world) {
        auto& floor = Object(world, "floor", {0, -0.5f, 0});
        Box(floor, glm::vec3(60, 1, 60));
        for (int i = 0; i < 100; ++i) {
            auto& plate = Object(world, "plate", {0, 0.5f, 0});
            Body(plate, true);
            Box(plate, glm::vec3(0.5f, 0.2f, 0.5f), true);
            auto& rider = plate.AddComponent<CircleRider>();
            // Radii run from 4 to 13, the same as the seats', and speeds from 0.5 to 0.8, so
            // plates keep meeting and leaving seats.
            rider.radius = 4.0f + static_cast<float>(i % 10);
            rider.speed = 0.5f + 0.05f * static_cast<float>(i % 7);
            rider.phase = 0.37f * static_cast<float>(i);
            counters.push_back(&plate.AddComponent<Counter>());
        }
        for (int i = 0; i < 40; ++i) {
            // 40 steps of 0.157 radians make one full turn.
            const float angle = 0.157f * static_cast<float>(i);
            const float radius = 4.0f + static_cast<float>(i % 10);
            auto& seat = Object(world, "seat", {radius * std::cos(angle), 0.5f, radius * std::sin(angle)});
            Box(seat, glm::vec3(0.6f));
        }
        for (int i = 0; i < 20; ++i) {
            // The row lies at z = 20, outside the largest circle of 13, so the plates never reach
            // it. The crates start 0.1 above the floor and have to land.
            auto& crate = Object(world, "crate", {-20.0f + 2.0f * static_cast<float>(i), 0.5f, 20.0f});
            Box(crate, glm::vec3(0.8f));
            Body(crate);
        }
    }
    int Enters() const {
        int total = 0;
        for (const Counter* c : counters) total += c->enters;
        return total;
    }
    std::vector<Counter*> counters;
};

TEST(SteadyStepTest, ABusyStepDoesNotAllocate) {
    Engine::World world;
    BusyScene scene(world);
    StepFor(world, 2.0f);  // crates settle, storage reaches its size
    const int entersBefore = scene.Enters();
    // Only the stepping may stand between the two counts, as any other allocation would be charged
    // to it.
    const auto before = TestSupport::AllocationCounter::Count();
    StepFor(world, 3.0f);
    EXPECT_EQ(TestSupport::AllocationCounter::Count() - before, 0u);
    // Guards against passing for the wrong reason: an idle scene would not allocate either.
    EXPECT_GT(scene.Enters(), entersBefore);  // the measured frames did deliver contacts
}

TEST(SteadyStepTest, AStepWithAHundredTriggerBodiesStaysCheap) {
    Engine::World world;
    BusyScene scene(world);
    auto& physics = world.System<Engine::PhysicsWorld>();
    StepFor(world, 1.0f);
    constexpr int kSteps = 200;
    const auto start = std::chrono::steady_clock::now();
    // Averaging over 200 steps, 4 s of simulated time, evens out single slow ones.
    for (int i = 0; i < kSteps; ++i) physics.Simulate(0.02f);
    const double perStep =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kSteps;
    std::printf("physics step, 160 colliders / 120 bodies: %.3f ms\n", perStep);
    // Puts the figure into the test report, also in builds that do not check it.
    RecordProperty("StepMilliseconds", std::to_string(perStep));
    // A frame has 16 ms for everything; physics must stay a small part of it.
    // Unoptimised builds only report the figure.
#ifdef NDEBUG
    EXPECT_LT(perStep, 1.0);
#endif
}

}  // namespace
