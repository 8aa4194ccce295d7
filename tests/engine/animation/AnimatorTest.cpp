/*
 * Builds a figure of named objects in a World, steps that world at 60 frames a second and reads
 * back the animator's state and the bones' local transforms. State changes are asked for by name
 * through Play, CrossFade or triggers, and the pose that results is only read after a Step has
 * written it to the bones. Directions and heights are compared with tolerances where a motion is
 * judged by its look, and exactly where a pose must hold still or repeat. Frame counts matter
 * throughout, since fade weights and one-shot ends are checked at particular frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/ProceduralMotion.h"
#include "engine/core/World.h"

namespace {

using Engine::Animator;
using Engine::MotionKind;
using Engine::RigBone;

// Fixed step for each call to Step, so that a fade or a cycle falls on a known number of frames:
// 0.15 s is 9 of them.
constexpr float kFrame = 1.0f / 60.0f;

// A figure of primitives laid out as the rig expects.
struct Figure {
    // These are plain pointers to objects that live in the world given to MakeFigure, so a Figure
    // must not be used after that world is gone.
    Engine::GameObject* root;
    Animator* animator;
    Engine::Transform* body;
    Engine::Transform* armR;
    // Both legs are null when the figure was made without them, so a test that passes false must
    // not dereference them.
    Engine::Transform* legL;
    Engine::Transform* legR;
};

// The object names are what ties the figure to the rig: the tests later ask the rig for its bones
// and expect these very transforms. The local positions set here become the rest pose that motions
// are added to, for example a body at y = 1 that sits at 0.9.
Figure MakeFigure(Engine::World& world, bool withLegs = true) {
    auto& root = world.CreateObject("Customer");
    // The animator is added before any bone exists, so the bones have to be found at some point
    // after AddComponent.
    auto& animator = root.AddComponent<Animator>();
    auto& body = world.CreateObject("Body", &root.GetTransform());
    body.GetTransform().SetLocalPosition({0, 1, 0});
    world.CreateObject("Head", &body.GetTransform()).GetTransform().SetLocalPosition({0, 0.8f, 0});
    auto& armL = world.CreateObject("ArmL", &body.GetTransform());
    armL.GetTransform().SetLocalPosition({-0.4f, 0.6f, 0});
    auto& armR = world.CreateObject("ArmR", &body.GetTransform());
    armR.GetTransform().SetLocalPosition({0.4f, 0.6f, 0});
    world.CreateObject("EatHand", &armR.GetTransform()).GetTransform().SetLocalPosition({0, -0.7f, 0});
    Engine::Transform* legL = nullptr;
    Engine::Transform* legR = nullptr;
    if (withLegs) {
        // The legs hang from the root and not from the body, so lowering the body does not carry
        // them along. A sitting motion must lower the hips by itself, which the motion test
        // checks.
        legL = &world.CreateObject("LegL", &root.GetTransform()).GetTransform();
        legR = &world.CreateObject("LegR", &root.GetTransform()).GetTransform();
        legL->SetLocalPosition({-0.2f, 1, 0});
        legR->SetLocalPosition({0.2f, 1, 0});
    }
    // The tests expect this state, the first one added, to be current before anything is played.
    animator.AddState("Standing Idle", MotionKind::Idle);
    animator.AddState("Waving", MotionKind::Wave);
    animator.AddState("Walking", MotionKind::Walk);
    animator.AddState("Sitting", MotionKind::Sit);
    animator.AddState("Hip Hop Dancing", MotionKind::Dance);
    // The false makes this state a one-shot: it runs once, then holds its end pose or goes on to
    // its next state. The states above repeat.
    animator.AddState("Eat", MotionKind::Eat, false);
    return {&root, &animator, &body.GetTransform(), &armR.GetTransform(), legL, legR};
}

// Where a limb hanging along -Y points under its local rotation.
glm::vec3 Pointing(const Engine::Transform& limb) { return limb.LocalRotation() * glm::vec3(0, -1, 0); }

class AnimatorTest : public ::testing::Test {
protected:
    // Adding a half before the cast rounds to the nearest frame. Without it, a product landing
    // just under a whole number would lose a frame: 0.05 s must give 3 frames, not 2.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    Engine::World world;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndCrossFadesToAPlayedOne) {
    Figure f = MakeFigure(world);
    Run(0.5f);
    EXPECT_EQ(f.animator->CurrentState(), "Standing Idle");
    EXPECT_LT(Pointing(*f.armR).y, -0.9f);  // arm hanging

    // The new state is current and the transition is running as soon as Play returns, before any
    // Step has moved the pose.
    ASSERT_TRUE(f.animator->Play("Waving"));
    EXPECT_EQ(f.animator->CurrentState(), "Waving");
    EXPECT_TRUE(f.animator->IsInTransition());
    struct Check {
        int frames;
        float weight;
    };
    float lastHeight = Pointing(*f.armR).y;
    // The default fade is linear and takes 9 frames, or 0.15 s. Steps of 3 frames therefore end at
    // weights of 1/3, 2/3 and 1, and the last of them also ends the transition.
    for (const Check c : {Check{3, 1.0f / 3}, Check{3, 2.0f / 3}, Check{3, 1.0f}}) {
        for (int i = 0; i < c.frames; ++i) world.Step(kFrame);
        EXPECT_NEAR(f.animator->CurrentWeight(), c.weight, 1e-4f);
        const float height = Pointing(*f.armR).y;
        EXPECT_GT(height, lastHeight);  // the arm rises through the fade
        lastHeight = height;
    }
    EXPECT_FALSE(f.animator->IsInTransition());
    EXPECT_GT(Pointing(*f.armR).y, 0.6f);  // raised to wave

    // Playing the state that plays already changes nothing.
    const float before = f.animator->StateTime();
    // Playing the current state still counts as success, but it neither starts a fade nor sets the
    // state's time back. An unknown name returns false and leaves the current state alone.
    EXPECT_TRUE(f.animator->Play("Waving"));
    EXPECT_FALSE(f.animator->IsInTransition());
    EXPECT_FLOAT_EQ(f.animator->StateTime(), before);
    EXPECT_FALSE(f.animator->Play("No Such State"));
    EXPECT_EQ(f.animator->CurrentState(), "Waving");
}

TEST_F(AnimatorTest, BlendIsBetweenTheTwoMotions) {
    Figure f = MakeFigure(world);
    // A fade of one second makes the weight after 30 frames one half, far enough from both ends to
    // tell a true blend from either motion alone.
    f.animator->crossFadeDuration = 1.0f;
    world.Step(kFrame);
    f.animator->Play("Walking");
    Run(0.5f);
    EXPECT_NEAR(f.animator->CurrentWeight(), 0.5f, 1e-3f);
    const auto& pose = f.animator->Pose();
    // The outgoing motion keeps running during the fade. Idle had one frame before Play and 30
    // after it, so it is sampled at 0.5 s plus a frame, while walking started at zero and stands
    // at 0.5 s.
    const auto idle = Engine::ProceduralMotion::Evaluate(MotionKind::Idle, 0.5f + kFrame, 1.0f);
    const auto walk = Engine::ProceduralMotion::Evaluate(MotionKind::Walk, 0.5f, 1.0f);
    const auto half = Engine::RigPose::Mix(idle, walk, f.animator->CurrentWeight());
    EXPECT_NEAR(pose[RigBone::Body].offset.y, half[RigBone::Body].offset.y, 1e-4f);
    // A quaternion and its negative are the same rotation, so the dot product is compared by its
    // absolute value. Above 0.99999 the two rotations are within about half a degree.
    EXPECT_GT(std::abs(glm::dot(pose[RigBone::LegL].rotation, half[RigBone::LegL].rotation)), 0.99999f);
}

TEST_F(AnimatorTest, AFadeCutShortStartsFromThePoseAsItStood) {
    Figure f = MakeFigure(world);
    world.Step(kFrame);
    f.animator->Play("Waving");
    // Three of the nine frames of the fade, so the arm is a third of the way from idle to waving
    // when the next state is asked for.
    Run(0.05f);
    const glm::quat midFade = f.armR->LocalRotation();
    f.animator->Play("Walking");
    world.Step(kFrame);
    // One frame into the new fade the arm has barely moved from where it was.
    EXPECT_GT(std::abs(glm::dot(f.armR->LocalRotation(), midFade)), 0.98f);
    // With the frame above this makes 13 frames, more than the 9 a fade takes, so the second fade
    // must be over.
    Run(0.2f);
    EXPECT_EQ(f.animator->CurrentState(), "Walking");
    EXPECT_FALSE(f.animator->IsInTransition());
}

TEST_F(AnimatorTest, TriggersLeadToTheirStatesInTheNextUpdate) {
    Figure f = MakeFigure(world);
    f.animator->AddTrigger("Walk", "Walking");
    f.animator->AddTrigger("Eat", "Eat");
    world.Step(kFrame);
    // Setting a trigger only notes it. The state still reads as idle here and changes in the Step
    // that follows, so callers can't expect the new state right away.
    f.animator->SetTrigger("Walk");
    EXPECT_EQ(f.animator->CurrentState(), "Standing Idle");
    world.Step(kFrame);
    EXPECT_EQ(f.animator->CurrentState(), "Walking");

    // A trigger that is reset before the next Step has no effect, as if it had not been set.
    f.animator->SetTrigger("Eat");
    f.animator->ResetTrigger("Eat");
    world.Step(kFrame);
    EXPECT_EQ(f.animator->CurrentState(), "Walking");
    f.animator->SetTrigger("Unknown");  // ignored
    world.Step(kFrame);
    EXPECT_EQ(f.animator->CurrentState(), "Walking");
}

TEST_F(AnimatorTest, EachMotionMovesTheRigItsOwnWay) {
    Figure f = MakeFigure(world);
    const float restBody = f.body->LocalPosition().y;
    const float restLeg = f.legL->LocalPosition().y;

    // A fade of zero length skips the blend, so the next Step already shows the pure motion and
    // its values can be checked without waiting.
    f.animator->CrossFade("Walking", 0.0f);
    Run(0.25f);  // a quarter step: legs apart
    const float legL = Pointing(*f.legL).z;
    const float legR = Pointing(*f.legR).z;
    EXPECT_GT(std::abs(legL), 0.3f);
    EXPECT_LT(legL * legR, 0.0f);  // one forward, one back

    f.animator->CrossFade("Sitting", 0.0f);
    world.Step(kFrame);
    EXPECT_NEAR(f.body->LocalPosition().y, restBody - 0.1f, 0.02f);  // down onto the stool's cushion
    // Both offsets must be equal, as the legs are siblings of the body under the root. If only the
    // body came down, it would sink between hips left at standing height.
    EXPECT_FLOAT_EQ(f.legL->LocalPosition().y - restLeg, f.body->LocalPosition().y - restBody);  // the hips with it
    EXPECT_GT(Pointing(*f.legL).z, 0.7f);   // legs forward...
    EXPECT_LT(Pointing(*f.legL).y, -0.4f);  // ...and hanging down from the seat
    // Seated, a figure holds still: nothing of it has to be drawn again.
    const glm::vec3 seatedBody = f.body->LocalPosition();
    const glm::quat seatedArm = f.armR->LocalRotation();
    // This takes 78 frames and the comparison afterwards is exact, so even a slight breathing or
    // rounding drift in the seated pose would fail.
    Run(1.3f);
    EXPECT_EQ(f.body->LocalPosition(), seatedBody);
    EXPECT_EQ(f.armR->LocalRotation(), seatedArm);
    // Eating and waving happen on the stool.
    for (const char* state : {"Eat", "Waving"}) {
        f.animator->CrossFade(state, 0.0f);
        world.Step(kFrame);
        EXPECT_NEAR(f.body->LocalPosition().y, restBody - 0.1f, 0.03f) << state;
        EXPECT_GT(Pointing(*f.legL).z, 0.7f) << state;
    }

    f.animator->CrossFade("Hip Hop Dancing", 0.0f);
    // The extremes start far outside the possible range, so the first frame sets both of them.
    float low = 1e9f, high = -1e9f;
    float minYaw = 1e9f, maxYaw = -1e9f;
    for (int i = 0; i < 60; ++i) {
        world.Step(kFrame);
        low = std::min(low, f.body->LocalPosition().y);
        high = std::max(high, f.body->LocalPosition().y);
        const glm::vec3 facing = f.body->LocalRotation() * glm::vec3(0, 0, 1);
        // The yaw comes from where the body's forward axis points: +Z gives 0 degrees and +X gives
        // 90. This reads the twist without depending on how the rotation was put together.
        const float yaw = glm::degrees(std::atan2(facing.x, facing.z));
        minYaw = std::min(minYaw, yaw);
        maxYaw = std::max(maxYaw, yaw);
    }
    EXPECT_GT(high - low, 0.05f);      // bouncing
    EXPECT_GT(maxYaw - minYaw, 30.0f);  // twisting

    // A figure's scale sizes the offsets.
    f.animator->motionScale = 4.0f;
    // Only the offset grows with the scale, not the rest position: 1 - 4 * 0.1 puts the body at
    // 0.6. The tolerance is four times the 0.02 used at scale 1.
    f.animator->CrossFade("Sitting", 0.0f);
    world.Step(kFrame);
    EXPECT_NEAR(f.body->LocalPosition().y, restBody - 4.0f * 0.1f, 0.08f);
}

// Each kind is sampled every 0.05 s over its cycle and its largest turn of a bone from idle at
// time zero is kept. A change above 0.01 means some bone turned by more than about 16 degrees. A
// new kind placed before Count is covered by itself, and its name must also parse back to the same
// kind.
TEST_F(AnimatorTest, EveryMotionKindDiffersFromStandingStill) {
    for (int k = 0; k < static_cast<int>(MotionKind::Count); ++k) {
        const auto kind = static_cast<MotionKind>(k);
        if (kind == MotionKind::Idle) continue;
        const auto still = Engine::ProceduralMotion::Evaluate(MotionKind::Idle, 0.0f, 1.0f);
        float change = 0.0f;
        for (float t = 0.0f; t < Engine::ProceduralMotion::CycleLength(kind); t += 0.05f) {
            const auto pose = Engine::ProceduralMotion::Evaluate(kind, t, 1.0f);
            for (std::size_t b = 0; b < Engine::kRigBoneCount; ++b)
                change = std::max(change, 1.0f - std::abs(glm::dot(pose.bones[b].rotation, still.bones[b].rotation)));
        }
        EXPECT_GT(change, 0.01f) << Engine::MotionKindName(kind);
        EXPECT_EQ(Engine::ParseMotionKind(Engine::MotionKindName(kind)), kind);
    }
    EXPECT_FALSE(Engine::ParseMotionKind("Moonwalk").has_value());
}

TEST_F(AnimatorTest, OneShotStateHoldsOrGoesOnToItsNextState) {
    Figure f = MakeFigure(world);
    world.Step(kFrame);
    f.animator->Play("Eat");
    // Long enough for the one-shot to finish. With no next state it stays current, and the arm
    // must not move in the half second after.
    Run(3.0f);
    EXPECT_EQ(f.animator->CurrentState(), "Eat");  // held at its end
    const glm::quat held = f.armR->LocalRotation();
    Run(0.5f);
    EXPECT_EQ(f.armR->LocalRotation(), held);

    f.animator->SetNextState("Eat", "Standing Idle");
    // Another state has to come between, because playing Eat while it is still current would not
    // restart it.
    f.animator->Play("Walking");
    Run(0.5f);
    f.animator->Play("Eat");
    // Eat is still running 1.4 s after Play and has handed over by 1.6 s, so its length lies
    // between the two. Changing that length in the motion moves this window.
    Run(1.4f);
    EXPECT_EQ(f.animator->CurrentState(), "Eat");
    Run(0.2f);
    EXPECT_EQ(f.animator->CurrentState(), "Standing Idle");
}

TEST_F(AnimatorTest, ActivationReturnsToTheDefaultState) {
    Figure f = MakeFigure(world);
    world.Step(kFrame);
    f.animator->Play("Hip Hop Dancing");
    Run(0.5f);
    // No Step runs between switching off, switching on and the checks, so the return to the
    // default state must happen in the activation itself and without a fade.
    f.root->SetActive(false);
    f.root->SetActive(true);
    EXPECT_EQ(f.animator->CurrentState(), "Standing Idle");
    EXPECT_FALSE(f.animator->IsInTransition());
}

TEST_F(AnimatorTest, MissingBonesAreLeftOutAndEatHandIsFound) {
    Figure f = MakeFigure(world, false);
    // Walking turns the legs, so a second of it shows that a rig without them is posed where it
    // can be and skipped where it can't.
    f.animator->Play("Walking");
    Run(1.0f);
    EXPECT_EQ(f.animator->Rig().Bone(RigBone::LegL), nullptr);
    EXPECT_EQ(f.animator->Rig().Bone(RigBone::ArmR), f.armR);
    ASSERT_NE(f.animator->Rig().EatHand(), nullptr);
    EXPECT_EQ(f.animator->Rig().EatHand()->Parent(), f.armR);
}

TEST_F(AnimatorTest, SameStepsGiveTheSamePose) {
    // A second world with its own figure gets the same calls at the same frames. The comparison is
    // exact, so random numbers, wall-clock time or state shared between animators would show up
    // here.
    Engine::World other;
    Figure a = MakeFigure(world);
    Figure b = MakeFigure(other);
    for (int i = 0; i < 90; ++i) {
        if (i == 20) {
            a.animator->Play("Hip Hop Dancing");
            b.animator->Play("Hip Hop Dancing");
        }
        world.Step(kFrame);
        other.Step(kFrame);
    }
    EXPECT_EQ(a.body->LocalPosition(), b.body->LocalPosition());
    EXPECT_EQ(a.armR->LocalRotation(), b.armR->LocalRotation());
}

// A pose that stands still (sitting, or a one-shot state held at its end) is
// not worked out again each frame; it must still follow what changed.
TEST_F(AnimatorTest, AHeldPoseFollowsEverythingThatChangesIt) {
    struct Case {
        const char* name;
        const char* state;
        std::function<void(Figure&)> disturb;
        float bodyY;  // where the body must be a frame later
        bool armHolds = true;  // whether the arm must be back in its held pose
    };
    const Case cases[] = {
        {"nothing", "Sitting", [](Figure&) {}, 0.9f},
        {"the body moved by other code", "Sitting", [](Figure& f) { f.body->SetLocalPosition({0, 5, 0}); }, 0.9f},
        {"the arm turned by other code", "Sitting",
         [](Figure& f) { f.armR->SetLocalRotation(glm::quat(1, 0, 0, 0)); }, 0.9f},
        {"a larger figure", "Sitting", [](Figure& f) { f.animator->motionScale = 2.0f; }, 0.8f},
        {"bones bound again at a new rest", "Sitting",
         [](Figure& f) {
             // Sitting is now measured from a rest height of 2, which gives 1.9. The arm's seated
             // turn is likewise added to an already turned arm, so it can't match the held one.
             f.body->SetLocalPosition({0, 2, 0});
             f.animator->Rebind();  // the sitting pose becomes the rest: the arm turns further
         },
         1.9f, false},
        {"a held one-shot disturbed", "Eat", [](Figure& f) { f.armR->SetLocalRotation(glm::quat(1, 0, 0, 0)); }, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::World caseWorld;
        Figure f = MakeFigure(caseWorld);
        f.animator->Play(c.state);
        // Three seconds outlast both the fade and the one-shot, so every case is disturbed while
        // the pose is at a standstill.
        for (int i = 0; i < 180; ++i) caseWorld.Step(kFrame);
        const glm::quat armHeld = f.armR->LocalRotation();
        // Eat may end slightly off 0.9, so its own offset is measured before the disturbance and
        // added back to the expected height. The std::string makes this compare text, where two
        // char pointers would compare addresses.
        const float breath = c.state == std::string("Eat") ? f.body->LocalPosition().y - 0.9f : 0.0f;
        c.disturb(f);
        caseWorld.Step(kFrame);
        if (c.state == std::string("Sitting")) EXPECT_FLOAT_EQ(f.body->LocalPosition().y, c.bodyY);
        else EXPECT_NEAR(f.body->LocalPosition().y, c.bodyY + breath, 0.02f);
        EXPECT_EQ(f.armR->LocalRotation() == armHeld, c.armHolds);
    }
}

}  // namespace
