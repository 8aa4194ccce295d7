/*
 * Drives a SplineFollower frame by frame through a small World and checks where its object ends
 * up, which percent it reports and how often its end event fires. The fixture lays a straight path
 * along +X and puts a follower on a second object. A test sets speed, wrap mode or rotation
 * switches, calls Restart, lets Run step the world, then reads the outcome back. The fixture's
 * path is 10 units long, so percent and x convert directly: 0.4 is x = 4. Two tests lay a path of
 * their own.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/World.h"
#include "engine/spline/SplineFollower.h"

namespace {

using Engine::SplineFollower;
using Engine::SplinePoint;
using Engine::SplineWrapMode;

constexpr float kFrame = 1.0f / 60.0f;

class SplineFollowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = &world.CreateObject("path").AddComponent<Engine::SplineComputer>();
        // The middle point lies 4 units along a path of 10. Percent is a share of the length, not
        // of the points: x = 4 is expected at 0.4, where counting points would give 0.5.
        path->SetPoints({SplinePoint({0, 0, 0}), SplinePoint({4, 0, 0}), SplinePoint({10, 0, 0})});
        mover = &world.CreateObject("mover");
        follower = &mover->AddComponent<SplineFollower>();
        follower->spline = path;
        follower->onEndReached.Subscribe(this, [this] { ++endCount; });
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 1.5 seconds gives 90 frames.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    float X() const { return mover->GetTransform().Position().x; }

    Engine::World world;
    Engine::SplineComputer* path = nullptr;
    Engine::GameObject* mover = nullptr;
    SplineFollower* follower = nullptr;
    int endCount = 0;
};

TEST_F(SplineFollowerTest, MovesAtItsSpeedAndStopsAtTheEndOnce) {
    follower->followSpeed = 4.0f;
    follower->Restart(0.0);
    Run(1.0f);
    EXPECT_NEAR(X(), 4.0f, 1e-3f);
    EXPECT_NEAR(follower->GetPercent(), 0.4, 1e-4);
    EXPECT_EQ(endCount, 0);
    // Four seconds at speed 4 would be 16 units, 6 more than the path has. The follower is held at
    // exactly 10, and the frames it spends there must not raise the event again.
    Run(3.0f);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_DOUBLE_EQ(follower->GetPercent(), 1.0);
    EXPECT_EQ(endCount, 1);
    EXPECT_DOUBLE_EQ(follower->Result().percent, 1.0);
}

TEST_F(SplineFollowerTest, LoopCarriesTheRemainderIntoTheNextLap) {
    follower->followSpeed = 4.0f;
    follower->wrapMode = SplineWrapMode::Loop;
    follower->Restart(0.0);
    Run(3.0f);  // 12 units: one lap and 2
    EXPECT_NEAR(X(), 2.0f, 2e-3f);
    EXPECT_EQ(endCount, 1);
    Run(3.0f);  // 24 units: two laps and 4
    EXPECT_NEAR(X(), 4.0f, 2e-3f);
    EXPECT_EQ(endCount, 2);

    // Crossing the start while moving backward raises the same event, hence the third count.
    follower->direction = Engine::SplineDirection::Backward;
    Run(1.5f);  // 6 units back from 4: past the start, 8 from the end
    EXPECT_NEAR(X(), 8.0f, 2e-3f);
    EXPECT_EQ(endCount, 3);
}

TEST_F(SplineFollowerTest, SpeedMayChangeWhileFollowing) {
    follower->followSpeed = 2.0f;
    follower->Restart(0.0);
    Run(1.0f);
    follower->followSpeed = 5.0f;
    // Distance adds up step by step: 2 units, then 5. Elapsed time multiplied by the current speed
    // would give 10 instead.
    Run(1.0f);
    EXPECT_NEAR(X(), 7.0f, 2e-3f);
}

TEST_F(SplineFollowerTest, RestartJumpsAndFollowsOnFromThere) {
    follower->followSpeed = 1.0f;
    follower->follow = false;
    Run(1.0f);
    EXPECT_FLOAT_EQ(X(), 0.0f);  // not following: not moved
    // Restart switches follow back on and places the object at once, before a frame has run: half
    // of 10 units is x = 5.
    follower->Restart(0.5);
    EXPECT_TRUE(follower->follow);
    EXPECT_NEAR(X(), 5.0f, 2e-3f);
    Run(1.0f);
    EXPECT_NEAR(X(), 6.0f, 2e-3f);

    // Reaching the end again after a restart raises the end event again.
    follower->followSpeed = 100.0f;
    // Six frames at speed 100 cover 10 units, enough to reach the end from x = 6 and, after the
    // restart, from x = 9.
    Run(0.1f);
    follower->Restart(0.9);
    Run(0.1f);
    EXPECT_EQ(endCount, 2);

    follower->SetEnabled(false);
    // The object stood at the end, so x = 0 shows that Restart still places it while the follower
    // is disabled.
    follower->Restart(0.0);
    Run(1.0f);
    EXPECT_FLOAT_EQ(X(), 0.0f);  // a disabled follower does not move
}

TEST_F(SplineFollowerTest, SplineAssignedAfterRestartStartsFromThatPercent) {
    follower->spline = nullptr;
    mover->GetTransform().SetPosition({-5, 1, 1});
    follower->followSpeed = 6.0f;
    follower->Restart(0.0);
    // Thirty frames of 0.1 units must give 3, so the first frame with a path already moves from
    // percent 0. The earlier position (-5, 1, 1) leaves no offset behind.
    follower->spline = path;
    Run(0.5f);
    EXPECT_NEAR(X(), 3.0f, 2e-3f);
    EXPECT_NEAR(mover->GetTransform().Position().y, 0.0f, 1e-5f);
}

TEST_F(SplineFollowerTest, RotationSwitches) {
    const glm::quat own = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    struct Case {
        bool applyRotation;
        bool retainLocalRotation;
        glm::quat expected;
    };
    // The path runs along +X: facing it means +Z turned to +X.
    const glm::quat alongPath = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const std::vector<Case> cases = {
        {false, false, own},
        {true, false, alongPath},
        {true, true, own},  // the path does not turn here, so neither does the plate
    };
    for (const auto& c : cases) {
        // The last case turned the object, so its own rotation is put back before Restart starts
        // following again.
        mover->GetTransform().SetRotation(own);
        follower->applyRotation = c.applyRotation;
        follower->retainLocalRotation = c.retainLocalRotation;
        follower->followSpeed = 1.0f;
        follower->Restart(0.0);
        Run(0.5f);
        const glm::quat r = mover->GetTransform().Rotation();
        // A quaternion and its negative are the same rotation, so only the size of the dot product
        // counts. The bound allows about half a degree.
        EXPECT_GT(std::abs(glm::dot(r, c.expected)), 0.99999f)
            << "applyRotation " << c.applyRotation << " retain " << c.retainLocalRotation;
        EXPECT_NEAR(X(), 0.5f, 2e-3f);
    }
}

TEST_F(SplineFollowerTest, RetainedRotationTurnsWithThePath) {
    // The path turns from +X to +Z, a quarter turn to the left.
    path->SetPoints({SplinePoint({0, 0, 0}), SplinePoint({4, 0, 0}), SplinePoint({4, 0, 6})});
    const glm::quat own = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    mover->GetTransform().SetRotation(own);
    follower->retainLocalRotation = true;
    follower->followSpeed = 50.0f;
    follower->Restart(0.0);
    Run(1.0f);
    // The object starts 30 degrees from +Z and the path turns by -90, so it ends at -60 degrees,
    // facing about (-0.87, 0, 0.5).
    const glm::vec3 expected = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)) * (own * glm::vec3(0, 0, 1));
    EXPECT_GT(glm::dot(mover->GetTransform().Forward(), expected), 0.999f);
    EXPECT_NEAR(mover->GetTransform().Position().z, 6.0f, 1e-4f);
}

// Whether the follower turns its object or only moves it, its object sits
// exactly on the sample it reports, and the sample is the path's own.
TEST_F(SplineFollowerTest, TheObjectSitsOnTheReportedSampleWithRotationOnOrOff) {
    path->SetPoints({SplinePoint({0, 0, 0}), SplinePoint({3, 0, 2}), SplinePoint({6, 1, -1}), SplinePoint({9, 0, 0})});
    for (bool turning : {true, false}) {
        SCOPED_TRACE(turning ? "turning" : "only moving");
        follower->applyRotation = turning;
        follower->followSpeed = 5.0f;
        follower->Restart(0.0);
        for (int frame = 0; frame < 90; ++frame) {
            world.Step(kFrame);
            const Engine::SplineSample expected = path->Evaluate(follower->GetPercent());
            // Compared exactly, without a tolerance: the expected sample is evaluated at the
            // percent reported after the step, so the same input must give the same position.
            // Ninety frames cover 7.5 units, less than the 11.2 of straight lines between the
            // points, so the end is not reached.
            EXPECT_EQ(mover->GetTransform().Position(), expected.position);
            EXPECT_EQ(follower->Result().position, expected.position);
            EXPECT_EQ(follower->Result().forward, expected.forward);
            EXPECT_DOUBLE_EQ(follower->Result().percent, follower->GetPercent());
        }
    }
}

}  // namespace
