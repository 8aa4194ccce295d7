/*
 * Checks walking agents by running a World at 60 steps a second and looking at how they move and
 * where they end up. MakeAgent places an agent with Warp, SetDestination gives it a path at once,
 * and Run steps the world and can look at the positions after each frame. Obstacles and walkable
 * areas come from components on other objects or straight from the world's NavigationSurface. The
 * expected numbers are mostly speed times time along the ground, with small tolerances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationArea.h"
#include "engine/navigation/NavigationObstacle.h"
#include "engine/navigation/NavigationSurface.h"

namespace {

using Engine::FloorRect;
using Engine::NavMeshAgent;

constexpr float kFrame = 1.0f / 60.0f;

class NavMeshAgentTest : public ::testing::Test {
protected:
    NavMeshAgent& MakeAgent(const glm::vec3& at, float speed = 2.0f) {
        auto& object = world.CreateObject("agent");
        auto& agent = object.AddComponent<NavMeshAgent>();
        agent.speed = speed;
        agent.Warp(at);
        return agent;
    }
    void Run(float seconds, const Engine::Function<void()>& eachFrame = nullptr) {
        // Adding 0.5 rounds to the nearest frame; a plain cast would lose a whole frame whenever
        // the product falls just below an integer.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrame);
            if (eachFrame) eachFrame();
        }
    }
    static glm::vec3 At(const NavMeshAgent& a) { return a.GetTransform().Position(); }

    Engine::World world;
};

TEST_F(NavMeshAgentTest, WalksStraightToItsDestinationAndStopsWithinStoppingDistance) {
    for (float stopping : {0.0f, 1.5f}) {
        auto& agent = MakeAgent({0, 0, 0});
        agent.stoppingDistance = stopping;
        ASSERT_TRUE(agent.SetDestination({6, 0, 8}));
        EXPECT_TRUE(agent.HasPath());
        // 6 and 8 are the short sides of a right triangle whose long side is 10. At 2 units/s, 2.5
        // s leave 5 units, measured to the destination itself, whatever the stopping distance.
        EXPECT_NEAR(agent.RemainingDistance(), 10.0f, 1e-4f);
        Run(2.5f);
        EXPECT_NEAR(agent.RemainingDistance(), 5.0f, 0.01f);
        EXPECT_NEAR(glm::length(agent.Velocity()), 2.0f, 1e-3f);
        Run(3.0f);
        EXPECT_FALSE(agent.HasPath());
        EXPECT_NEAR(agent.RemainingDistance(), stopping, 1e-3f);
        EXPECT_NEAR(glm::length(At(agent) - glm::vec3(6, 0, 8)), stopping, 1e-3f);
        EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
        agent.GetGameObject().SetActive(false);
    }
}

TEST_F(NavMeshAgentTest, HeightFollowsTheWalkSoArrivalIsExact) {
    auto& agent = MakeAgent({0, 0, 0}, 4.0f);
    agent.SetDestination({0, 2, 8});
    Run(1.0f);
    // Speed counts along the ground: 4 of 8 units are done after 1 s, so half of the climb of 2.
    // Measured along the slope it would be about 0.97, outside the tolerance.
    EXPECT_NEAR(At(agent).y, 1.0f, 0.01f);
    Run(1.5f);
    EXPECT_LT(glm::length(At(agent) - glm::vec3(0, 2, 8)), 1e-4f);
}

TEST_F(NavMeshAgentTest, TurnsTowardsWhereItWalksAtItsAngularSpeed) {
    auto& agent = MakeAgent({0, 0, 0}, 1.0f);
    agent.angularSpeed = 90.0f;
    agent.SetDestination({20, 0, 0});  // facing +Z, walking to +X
    Run(0.5f);
    const glm::vec3 forward = agent.GetTransform().Forward();
    // 90 degrees/s for 0.5 s is 45 degrees from +Z towards +X. The tolerance is a little over one
    // frame's turn of 1.5 degrees.
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), 45.0f, 1.6f);
    Run(1.0f);
    EXPECT_NEAR(agent.GetTransform().Forward().x, 1.0f, 1e-4f);

    agent.updateRotation = false;
    agent.SetDestination({20, 0, 20});
    Run(0.5f);
    EXPECT_NEAR(agent.GetTransform().Forward().x, 1.0f, 1e-4f);
}

TEST_F(NavMeshAgentTest, GoesRoundAnObstacleBox) {
    auto& box = world.CreateObject("box");
    box.GetTransform().SetLocalPosition({0, 0.5f, 0});
    auto& obstacle = box.AddComponent<Engine::NavigationObstacle>();
    obstacle.size = {2, 1, 2};
    // The path is asked for below without a Step in between, so the new size has to reach the
    // surface now.
    obstacle.Refresh();

    auto& agent = MakeAgent({-5, 0, 0.2f}, 3.0f);
    agent.radius = 0.5f;
    agent.SetDestination({5, 0, 0});
    EXPECT_GE(agent.PathCorners().size(), 3u);  // two corners of the box, then the goal

    float closest = 1e9f;
    float walked = 0.0f;
    glm::vec3 last = At(agent);
    Run(6.0f, [&] {
        const glm::vec3 p = At(agent);
        closest = std::min(closest, std::max(std::abs(p.x), std::abs(p.z)));  // distance outside the box, as a square
        walked += glm::length(p - last);
        last = p;
    });
    EXPECT_GE(closest, 1.0f + 0.5f - 1e-3f);  // never closer than its radius
    // The straight way is 10 units; round the corners (-1.5, 1.5) and (1.5, 1.5) it is about 3.73
    // + 3 + 3.81 = 10.54.
    EXPECT_GT(walked, 10.5f);
    EXPECT_LT(glm::length(At(agent) - glm::vec3(5, 0, 0)), 1e-4f);

    // A moved box is picked up in the next frame.
    box.GetTransform().SetLocalPosition({0, 0.5f, 10});
    world.Step(kFrame);
    agent.Warp({5, 0, 10});
    agent.SetDestination({-5, 0, 10});
    EXPECT_GE(agent.PathCorners().size(), 3u);

    // With the box gone the way is straight again.
    box.SetActive(false);
    agent.SetDestination({-5, 0, 10.5f});
    EXPECT_EQ(agent.PathCorners().size(), 1u);
    EXPECT_EQ(world.System<Engine::NavigationSurface>().ObstacleCount(), 0);
}

TEST_F(NavMeshAgentTest, ReplansWhenAnObstacleAppearsOnTheWay) {
    auto& agent = MakeAgent({-6, 0, 0}, 2.0f);
    agent.SetDestination({6, 0, 0});
    Run(1.0f);
    world.System<Engine::NavigationSurface>().AddRect(Engine::NavigationSurface::RectKind::Obstacle, FloorRect{{-1, -1}, {1, 1}});
    Run(10.0f, [&] {
        const glm::vec3 p = At(agent);
        // Inside means close on both axes at once. The limit is the box's half size of 1 plus a
        // radius of 0.5, which this test leaves at the default.
        EXPECT_FALSE(std::abs(p.x) < 1.5f - 1e-3f && std::abs(p.z) < 1.5f - 1e-3f);
    });
    EXPECT_LT(glm::length(At(agent) - glm::vec3(6, 0, 0)), 1e-4f);
}

TEST_F(NavMeshAgentTest, WarpMovesAtOnceAndDropsThePath) {
    auto& agent = MakeAgent({0, 0, 0});
    agent.SetDestination({10, 0, 0});
    Run(1.0f);
    agent.Warp({3, 0, -4});
    EXPECT_EQ(At(agent), glm::vec3(3, 0, -4));
    EXPECT_FALSE(agent.HasPath());
    Run(1.0f);
    EXPECT_EQ(At(agent), glm::vec3(3, 0, -4));
}

TEST_F(NavMeshAgentTest, DisabledOrStoppedAgentDoesNotMove) {
    auto& agent = MakeAgent({0, 0, 0});
    agent.SetDestination({10, 0, 0});
    agent.SetEnabled(false);
    Run(1.0f);
    EXPECT_EQ(At(agent), glm::vec3(0, 0, 0));
    EXPECT_FALSE(agent.SetDestination({0, 0, 10}));
    agent.SetEnabled(true);
    EXPECT_FALSE(agent.HasPath());  // disabling dropped the path
    Run(1.0f);
    EXPECT_EQ(At(agent), glm::vec3(0, 0, 0));

    agent.SetDestination({10, 0, 0});
    agent.SetStopped(true);
    Run(1.0f);
    EXPECT_EQ(At(agent), glm::vec3(0, 0, 0));
    // Stopping kept the path, unlike disabling, so the walk goes on without a new destination.
    agent.SetStopped(false);
    Run(1.0f);
    EXPECT_NEAR(At(agent).x, 2.0f, 1e-3f);
}

TEST_F(NavMeshAgentTest, AgentsKeepApartWhenTheirWaysCross) {
    for (bool avoid : {true, false}) {
        auto& standing = MakeAgent({0, 0, 0});
        auto& walker = MakeAgent({-5, 0, 0});
        // The run without avoidance is the control: it shows that the path really leads through
        // the standing agent.
        walker.avoidOthers = avoid;
        walker.SetDestination({5, 0, 0});
        float closest = 1e9f;
        Run(8.0f, [&] { closest = std::min(closest, glm::length(At(walker) - At(standing))); });
        if (avoid) EXPECT_GT(closest, 0.6f);  // stepped aside instead of walking through
        else EXPECT_LT(closest, 0.05f);
        EXPECT_LT(glm::length(At(walker) - glm::vec3(5, 0, 0)), 1e-3f);
        EXPECT_EQ(At(standing), glm::vec3(0, 0, 0));
        standing.GetGameObject().SetActive(false);
        walker.GetGameObject().SetActive(false);
    }
}

TEST_F(NavMeshAgentTest, WalkableAreaBoundsTheWalk) {
    auto& floor = world.CreateObject("floor");
    floor.GetTransform().SetLocalPosition({5, 0, 5});
    floor.AddComponent<Engine::NavigationArea>().size = {10, 0, 10};
    world.Step(kFrame);
    auto& agent = MakeAgent({5, 0, 5}, 5.0f);
    agent.radius = 0.5f;
    agent.SetDestination({20, 0, 5});
    // The floor spans x from 0 to 10, and the agent's radius of 0.5 is kept from its edge, so 20
    // is pulled in to 9.5.
    EXPECT_NEAR(agent.Destination().x, 9.5f, 1e-5f);
    Run(3.0f);
    EXPECT_LT(glm::length(At(agent) - glm::vec3(9.5f, 0, 5)), 1e-4f);
}

TEST_F(NavMeshAgentTest, AccelerationRampsUpAndBrakesToArrive) {
    auto& agent = MakeAgent({0, 0, 0}, 4.0f);
    agent.acceleration = 8.0f;
    agent.SetDestination({0, 0, 10});
    Run(0.25f);  // a quarter second at 8 units/s^2: about 0.25 units
    EXPECT_NEAR(At(agent).z, 0.25f, 0.05f);
    // Reaching 4 units/s takes 0.5 s and 1 unit, braking the same, and the 8 units between take 2
    // s: 3 s in all, well inside the time given.
    Run(5.0f);
    EXPECT_LT(glm::length(At(agent) - glm::vec3(0, 0, 10)), 1e-4f);
    EXPECT_FALSE(agent.HasPath());
}

}  // namespace
