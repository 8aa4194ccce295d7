/*
 * Steps a World through fixed frames and compares transforms, captured values, callback counts and
 * pool state with numbers worked out by hand. A test starts tweens through the fixture's manager,
 * lets Frames advance the world, then reads the results. The default step is 0.25 s, so a
 * one-second tween takes four frames and its quarter points can be named exactly. Callbacks
 * capture test locals by reference, so those locals must stay alive for as long as frames may run
 * them. The punch curve is also tested directly, without a world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "TweenTestFixture.h"
#include "engine/tween/PunchCurve.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Tween;

// Four units in one second, linear, is one unit per quarter-second frame. The fourth frame must
// write the end value, fire both the update and the completion, and retire the handle.
TEST_F(TweenTest, MoveReachesTheEndOnTimeAndCompletesOnce) {
    int completed = 0;
    int updates = 0;
    Tween t =
        tweens.LocalMove(transform, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { ++updates; }).OnComplete([&] {
            ++completed;
        });
    const float expected[] = {1, 2, 3};
    for (float x : expected) {
        Frames(1);
        EXPECT_FLOAT_EQ(transform.LocalPosition().x, x);
        EXPECT_TRUE(t.IsActive());
    }
    Frames(1);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(4, 0, 0));
    EXPECT_EQ(completed, 1);
    // Four updates for four frames: the frame that completes the tween still counts as an update.
    EXPECT_EQ(updates, 4);
    EXPECT_FALSE(t.IsActive());
    // Extra frames after the end would expose a second completion or a record that was never
    // released.
    Frames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
    tweens.LocalMove(transform, {4, 0, 0}, 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 4 * Engine::ApplyEase(Ease::OutQuad, 0.5f));
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75, and 0.75 of 4 is 3. The literal pins the
    // curve, so an error shared by the tween and ApplyEase would still show up.
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 3.0f);
}

// With the parent at x = 10, the world point (0, 2, 0) is local (-10, 2, 0). Checking both spaces
// shows that the move is converted through the parent rather than written as a local position.
TEST_F(TweenTest, WorldMoveUnderAParentReachesTheWorldPoint) {
    auto& parent = world.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    transform.SetParent(&parent.GetTransform(), false);
    tweens.Move(transform, {0, 2, 0}, 0.5f);
    Frames(2);
    EXPECT_NEAR(glm::length(transform.Position() - glm::vec3(0, 2, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(transform.LocalPosition().x, -10.0f, 1e-5f);
}

// The 0.5 s delay uses up two frames. The start is then read as 2, not the 0 it had when the tween
// was created, so halfway is 2 + (4 - 2) / 2 = 3.
TEST_F(TweenTest, DelayHoldsTheTweenAndTheStartIsReadWhenItEnds) {
    tweens.LocalMove(transform, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(1);
    transform.SetLocalPosition({2, transform.LocalPosition().y, transform.LocalPosition().z});  // moved during the delay: the tween starts from here
    Frames(1);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 2.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 3.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 4.0f);
}

// One loop setting for a 0-to-4 linear move of one second per loop, with the results it should
// give.
struct LoopCase {
    int loops;
    LoopType type;
    float valueAt1_25;  // a quarter into the second loop (or the end value)
    // Counted from 1 in quarter-second frames, so it is four times the number of loops.
    int completionFrame;
    // A yoyo with an even number of loops finishes back at the start, 0; an odd number finishes at
    // 4.
    float finalValue;
};

TEST_F(TweenTest, LoopsRestartOrPlayBackAndForthAndCompleteAfterTheLastOne) {
    const LoopCase cases[] = {
        {1, LoopType::Restart, 4, 4, 4},
        {2, LoopType::Restart, 1, 8, 4},
        {2, LoopType::Yoyo, 3, 8, 0},
        {3, LoopType::Yoyo, 3, 12, 4},
    };
    for (const LoopCase& c : cases) {
        // The tween reads its start from the transform, so the end value left by the previous case
        // has to be cleared first.
        transform.SetLocalPosition(glm::vec3(0));
        int completed = 0;
        int completionFrame = 0;
        float valueAt1_25 = 0;
        Tween t = tweens.LocalMove(transform, {4, 0, 0}, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completed; });
        // The longest case ends on frame 12; running to 16 leaves room to catch a repeated
        // completion in every case.
        for (int frame = 1; frame <= 16; ++frame) {
            Frames(1);
            // Frame 5 is 1.25 s. A restarted loop is then at 1, while a yoyo on its way back from
            // 4 is at 3.
            if (frame == 5) valueAt1_25 = transform.LocalPosition().x;
            // The zero check keeps the first frame on which the completion was seen; later frames
            // must not overwrite it.
            if (completed == 1 && completionFrame == 0) completionFrame = frame;
        }
        EXPECT_FLOAT_EQ(valueAt1_25, c.valueAt1_25) << c.loops;
        EXPECT_EQ(completed, 1) << c.loops;
        EXPECT_EQ(completionFrame, c.completionFrame) << c.loops;
        EXPECT_FLOAT_EQ(transform.LocalPosition().x, c.finalValue) << c.loops;
        EXPECT_FALSE(t.IsActive());
    }
}

// An endless tween has no last loop to jump to, so Complete leaves it running. Killing it with
// completion requested still removes it, but the scale stays where it was and no completion fires.
TEST_F(TweenTest, EndlessYoyoRunsUntilKilledAndCannotBeCompleted) {
    int completed = 0;
    Tween t =
        tweens.Scale(transform, glm::vec3(2), 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            ++completed;
        });
    // Scale runs from 1 to 2. At 10.25 s ten loops are done, so the value is 1 + 0.25; at 11.25 s
    // the eleventh is done too and the value is 2 - 0.25.
    Frames(41);  // 10.25 s: an even loop, going up
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.25f);
    Frames(4);  // 11.25 s: an odd loop, coming back
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.75f);
    t.Complete();
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(tweens.KillTarget(&transform, true), 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.75f);
}

// A plain kill freezes the value reached so far and skips the completion, while passing true jumps
// to the end and fires it. The return value is the number of tweens killed, so an unknown id gives
// 0.
TEST_F(TweenTest, KillByIdStopsWhereItIsOrCompletesToTheEnd) {
    auto& other = world.CreateObject("other").GetTransform();
    std::vector<std::string> completed;
    tweens.LocalMove(transform, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetId("boxMove").OnComplete([&] {
        completed.push_back("box");
    });
    tweens.LocalMove(other, {8, 0, 0}, 1.0f).SetEase(Ease::Linear).SetId(42).OnComplete([&] {
        completed.push_back("other");
    });
    Frames(1);
    EXPECT_EQ(tweens.KillById("nobody"), 0);
    EXPECT_EQ(tweens.KillById(7), 0);
    // The name is put together at run time, so it has to match by its text and not by the address
    // of the literal given to SetId.
    EXPECT_EQ(tweens.KillById(std::string("box") + "Move"), 1);
    EXPECT_EQ(tweens.KillById(42, true), 1);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(other.LocalPosition().x, 8.0f);
    EXPECT_EQ(completed, std::vector<std::string>{"other"});
    Frames(4);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The text "5" and the number 5 are different ids, and several tweens may share one id: killing 5
// removes two and leaves the named one. Everything is killed before the first frame, so no setter
// runs.
TEST_F(TweenTest, IdsOfNamesAndNumbersAreSeparateAndShared) {
    int updates = 0;
    tweens.Value(0.0f, 1.0f, 1.0f, [&](float) { ++updates; }).SetId("5");
    tweens.Value(0.0f, 1.0f, 1.0f, [&](float) { ++updates; }).SetId(5);
    tweens.Value(0.0f, 1.0f, 1.0f, [&](float) { ++updates; }).SetId(5);
    EXPECT_EQ(tweens.KillById(5), 2);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    EXPECT_EQ(tweens.KillById("5"), 1);
    Frames(1);
    EXPECT_EQ(updates, 0);
}

TEST_F(TweenTest, KillTargetCompletesInStartOrderAndSparesOtherTargets) {
    auto& other = world.CreateObject("other").GetTransform();
    std::vector<int> order;
    // Slots reused out of order, so start order differs from storage order.
    Tween first = tweens.LocalMove(transform, {1, 0, 0}, 1.0f);
    tweens.Scale(transform, glm::vec3(3), 1.0f).OnComplete([&] { order.push_back(1); });
    // Killing the first tween takes it out of the count, so KillTarget later reports three and not
    // four.
    first.Kill();
    tweens.LocalMove(other, {5, 0, 0}, 1.0f).OnComplete([&] { order.push_back(99); });
    tweens.LocalRotate(transform, glm::vec3(0, 90, 0), 1.0f).OnComplete([&] { order.push_back(2); });
    tweens.LocalMove(transform, {2, 0, 0}, 1.0f).OnComplete([&] { order.push_back(3); });
    Frames(1);
    EXPECT_TRUE(tweens.IsTweening(&transform));
    EXPECT_EQ(tweens.KillTarget(&transform, true), 3);
    // The value 99 would appear here if the other object's tween had been completed as well.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(transform.LocalScale(), glm::vec3(3));
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(2, 0, 0));
    // A quaternion and its negation are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_GT(std::abs(glm::dot(transform.LocalRotation(), glm::quat(glm::radians(glm::vec3(0, 90, 0))))), 0.99999f);
    EXPECT_FALSE(tweens.IsTweening(&transform));
    EXPECT_TRUE(tweens.IsTweening(&other));
}

// All four short tweens end on frame 4. Their completions must follow the order of creation even
// though the third one may sit in a slot below the first two.
TEST_F(TweenTest, CallbacksOfOneFrameRunInStartOrder) {
    std::vector<int> order;
    Tween spare = tweens.Value(0, 1, 5.0f, [](int) {});
    for (int i = 0; i < 4; ++i) {
        tweens.Value(0, 1, 1.0f, [](int) {}).OnComplete([&order, i] { order.push_back(i); });
        if (i == 1) spare.Kill();  // frees a lower slot for the next tween
    }
    Frames(4);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TweenTest, ACallbackMayKillItsOwnTween) {
    int updates = 0;
    int completed = 0;
    // Declared before the tween is built so that the update callback can refer to it; the handle
    // is assigned before any frame runs that callback.
    Tween self;
    self = tweens.LocalMove(transform, {4, 0, 0}, 1.0f)
               .SetEase(Ease::Linear)
               .OnUpdate([&] {
                   // The second update comes after x = 2 has been written, so the kill leaves the
                   // object there. The remaining frames would pass the normal end and reveal a
                   // late completion.
                   if (++updates == 2) self.Kill();
               })
               .OnComplete([&] { ++completed; });
    Frames(6);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 2.0f);
    EXPECT_FALSE(self.IsActive());
}

// The first tween lasts exactly one frame, so its completion runs while that frame is still going
// through the tweens. Kills made there take effect at once, while a tween started there waits for
// the next frame.
TEST_F(TweenTest, ACallbackMayKillALaterTweenAndStartANewOne) {
    auto& other = world.CreateObject("other").GetTransform();
    Tween later;
    Tween started;
    tweens.Value(0.0f, 1.0f, 0.25f, [](float) {}).OnComplete([&] {
        later.Kill();
        started = tweens.LocalMove(transform, {0, 0, 4}, 1.0f).SetEase(Ease::Linear);
    });
    later = tweens.LocalMove(other, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_EQ(other.LocalPosition().x, 0.0f);      // killed before its turn in this frame
    EXPECT_EQ(transform.LocalPosition().z, 0.0f);  // started by a callback: plays from the next frame
    EXPECT_TRUE(started.IsActive());
    Frames(1);
    EXPECT_FLOAT_EQ(transform.LocalPosition().z, 1.0f);
}

// The second tween is created inside the first one's completion and must read its start after the
// final alpha of 1 has been written. It then plays on the next two frames, giving 0.5 and 0.
TEST_F(TweenTest, ACompletionCanChainTheNextTweenFromWhereTheFirstEnded) {
    glm::vec4 colour(1, 1, 1, 0);
    auto get = [&colour] { return colour; };
    auto set = [&colour](glm::vec4 c) { colour = c; };
    std::vector<float> alphas;
    tweens.To(get, set, glm::vec4(1, 1, 1, 1), 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        tweens.To(get, set, glm::vec4(1, 1, 1, 0), 0.5f).SetEase(Ease::Linear).OnUpdate([&] {
            alphas.push_back(colour.a);
        });
    });
    Frames(2);
    EXPECT_EQ(colour.a, 1.0f);
    Frames(2);
    EXPECT_EQ(alphas, (std::vector<float>{0.5f, 0.0f}));
}

// Complete is called from the update and again from the completion it causes. The nested call must
// find the tween already completing, or the callback would run again and recurse.
TEST_F(TweenTest, CompletingFromInsideItsOwnCallbackFiresCompletionOnce) {
    int completed = 0;
    Tween t;
    t = tweens.LocalMove(transform, {4, 0, 0}, 1.0f).OnUpdate([&] { t.Complete(); }).OnComplete([&] {
        ++completed;
        t.Complete();
    });
    Frames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(transform.LocalPosition().x, 4.0f);
    EXPECT_FALSE(t.IsActive());
}

// The end of a tween is the end of its last loop, not always the target. Two yoyo loops end at the
// start, so x is 0, while three end at the target, so y is 5. Completing works during the delay
// and before the first frame too.
TEST_F(TweenTest, CompleteJumpsToTheEndOfTheLastLoop) {
    int completed = 0;
    Tween t = tweens.LocalMove(transform, {4, 0, 0}, 1.0f).SetLoops(2, LoopType::Yoyo).SetDelay(3).OnComplete([&] {
        ++completed;
    });
    Frames(1);
    t.Complete();
    EXPECT_EQ(transform.LocalPosition().x, 0.0f);
    EXPECT_EQ(completed, 1);
    Tween u = tweens.LocalMove(transform, {0, 5, 0}, 1.0f).SetLoops(3, LoopType::Yoyo);
    u.Kill(true);
    EXPECT_EQ(transform.LocalPosition().y, 5.0f);
}

// A punch is an offset from the starting scale of 2 that dies away to nothing, so the last frame
// must restore that scale exactly.
TEST_F(TweenTest, PunchSwingsAroundTheStartWithinItsStrengthAndEndsOnIt) {
    transform.SetLocalScale(glm::vec3(2.0f));
    // Started outside the range the scale can reach, so the first update replaces both.
    glm::vec3 highest(0), lowest(10);
    tweens.PunchScale(transform, glm::vec3(0.2f, 0.4f, 0.0f), 1.0f, 4, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        highest = glm::max(highest, transform.LocalScale());
        lowest = glm::min(lowest, transform.LocalScale());
    });
    // Steps of 1/64 are exact in binary and give each of the eight swings eight frames, so frame 4
    // falls on the middle of the first swing.
    Frames(64, 1.0f / 64);
    EXPECT_EQ(transform.LocalScale(), glm::vec3(2.0f));
    EXPECT_NEAR(highest.x, 2.2f, 1e-6f);  // the first swing reaches the full punch
    EXPECT_NEAR(highest.y, 2.4f, 1e-6f);
    EXPECT_LT(lowest.x, 1.9f);  // full elasticity swings back past the start
    // The punch has no strength along z, so that axis must not move at all.
    EXPECT_EQ(lowest.z, 2.0f);
    EXPECT_EQ(highest.z, 2.0f);
}

// Samples the curve as a fraction of the punch's strength over a time from 0 to 1.
TEST(PunchCurveTest, ShapeFollowsVibratoAndElasticity) {
    // Vibrato 0: one swing out and back, never behind the start.
    for (int i = 0; i <= 100; ++i) EXPECT_GE(Engine::PunchCurve(i / 100.0, 0, 1.0f), 0.0);
    EXPECT_DOUBLE_EQ(Engine::PunchCurve(0.5, 0, 1.0f), 1.0);
    // Elasticity 0 never goes behind the start; the swings shrink.
    double previousPeak = 2;
    // Vibrato 4 is sampled as eight swings, each at its middle: swing 0 at 0.0625, swing 2 at
    // 0.3125. Even swings go forward and must shrink; odd ones are the backward swings, which at
    // zero elasticity need only stay at or above the start.
    for (int swing = 0; swing < 8; ++swing) {
        const double peak = Engine::PunchCurve((swing + 0.5) / 8.0, 4, 0.0f);
        EXPECT_GE(peak, 0.0);
        if (swing % 2 == 0) {
            EXPECT_LT(peak, previousPeak);
            previousPeak = peak;
        }
    }
    // The middle of the second swing, at 0.1875. With full elasticity it goes more than half the
    // strength behind the start.
    EXPECT_LT(Engine::PunchCurve(1.5 / 8.0, 4, 1.0f), -0.5);
    // Exact zeros at both ends are what let a punched value begin and finish on its starting value
    // without rounding error.
    EXPECT_EQ(Engine::PunchCurve(1.0, 4, 1.0f), 0.0);
    EXPECT_EQ(Engine::PunchCurve(0.0, 4, 1.0f), 0.0);
}

// A time scale of 0 stops game time, but the world is still stepped by 0.25 s. The realtime tween
// follows those steps and finishes, while the ordinary one stays at its start.
TEST_F(TweenTest, RealtimeTweensRunWhenGameTimeIsStopped) {
    auto& other = world.CreateObject("other").GetTransform();
    world.GetTime().timeScale = 0;
    int completed = 0;
    tweens.LocalMove(transform, {4, 0, 0}, 1.0f).SetRealtime().OnComplete([&] { ++completed; });
    tweens.LocalMove(other, {4, 0, 0}, 1.0f);
    Frames(4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(transform.LocalPosition().x, 4.0f);
    EXPECT_EQ(other.LocalPosition().x, 0.0f);
}

// Four frames are one real second but half a second of game time, so the move is halfway.
TEST_F(TweenTest, ScaledTweensFollowTheTimeScale) {
    world.GetTime().timeScale = 0.5f;
    tweens.LocalMove(transform, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(4);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 2.0f);
}

TEST_F(TweenTest, RunningOutOfCapacityGrowsTheStorageAndLogsOnce) {
    tweens.SetCapacity(2, 1);
    EXPECT_EQ(tweens.TweenCapacity(), 200);  // never shrinks below what it has
    // A separate world, because the fixture's manager has already had its capacity set. It needs
    // its own silent, capturing log.
    Engine::World small;
    small.GetLog().echo = false;
    small.GetLog().StartCapture();
    auto& service = small.System<Engine::TweenManager>();
    auto& t = small.CreateObject("t").GetTransform();
    // A fresh pool at its default size: fill it, then go one past.
    const int capacity = service.TweenCapacity();
    int completed = 0;
    // The inclusive bound starts one tween more than fits, which forces a single growth.
    for (int i = 0; i <= capacity; ++i) service.Value(0, i, 0.5f, [](int) {}).OnComplete([&] { ++completed; });
    // Must stop the test on failure, since the next line indexes the captured messages.
    ASSERT_EQ(small.GetLog().Captured().size(), 1u);
    EXPECT_NE(small.GetLog().Captured()[0].find(std::to_string(capacity) + " tweens"), std::string::npos);
    EXPECT_GT(service.TweenCapacity(), capacity);
    const int sequences = service.SequenceCapacity();
    // Again one more than fits, this time for sequences. The count of two messages below also
    // shows that the tweens placed in them caused no further tween message.
    for (int i = 0; i <= sequences; ++i) service.CreateSequence().Append(service.Scale(t, glm::vec3(2), 0.5f));
    EXPECT_EQ(small.GetLog().Captured().size(), 2u);
    EXPECT_NE(small.GetLog().Captured()[1].find("sequences"), std::string::npos);
    small.Step(0.25f);
    small.Step(0.25f);
    // Tweens created before the growth and the one created after it must all finish, so growing
    // may not lose records or callbacks.
    EXPECT_EQ(completed, capacity + 1);
    EXPECT_EQ(t.LocalScale(), glm::vec3(2));
    EXPECT_EQ(service.ActiveCount(), 0);
    EXPECT_EQ(small.GetLog().Captured().size(), 2u);
}

// The fixture has been capturing since its constructor, so an empty log proves that exactly
// filling the reserved room does not count as running out. ActiveCount adds tweens and sequences
// together: 1000 + 1000.
TEST_F(TweenTest, ReservedCapacityIsUsedWithoutLogging) {
    tweens.SetCapacity(1000, 1000);
    EXPECT_EQ(tweens.TweenCapacity(), 1000);
    EXPECT_EQ(tweens.SequenceCapacity(), 1000);
    for (int i = 0; i < 1000; ++i) tweens.Value(0.0f, 1.0f, 1.0f, [](float) {});
    for (int i = 0; i < 1000; ++i) tweens.CreateSequence();
    EXPECT_TRUE(world.GetLog().Captured().empty());
    EXPECT_EQ(tweens.ActiveCount(), 2000);
}

TEST_F(TweenTest, AStaleHandleDoesNotTouchTheTweenThatReusedItsRecord) {
    Tween old = tweens.LocalMove(transform, {1, 0, 0}, 0.25f);
    Frames(1);
    EXPECT_FALSE(old.IsActive());
    // Starts from x = 1, where the first tween ended, so a quarter of the way to 4 is 1 + 0.75 =
    // 1.75. Any of the stale calls below getting through would stop it or hold it at 1.
    Tween fresh = tweens.LocalMove(transform, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    old.Kill();
    old.Pause();
    old.SetDelay(10);
    Frames(1);
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 1.75f);
    // A default-constructed handle refers to no tween, and calls on it must do nothing.
    Tween none;
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
}

// A paused tween stays active but stops playing, and its clock stands still: after three paused
// frames it resumes from x = 1 and reaches 2, without jumping ahead.
TEST_F(TweenTest, PauseHoldsATweenAndPlayResumesIt) {
    Tween t = tweens.LocalMove(transform, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(1);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    Frames(3);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 1.0f);
    t.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 2.0f);
}

// Covers a tween on the destroyed object, one on its child, and one inside a sequence. Five frames
// in all outlast every duration here, so the single completion must come from the surviving
// object's tween.
TEST_F(TweenTest, DestroyingTheObjectKillsItsTweensWithoutCompleting) {
    auto& doomed = world.CreateObject("doomed");
    auto& child = world.CreateObject("child", &doomed.GetTransform());
    int completed = 0;
    tweens.LocalMove(doomed.GetTransform(), {4, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    tweens.PunchScale(child.GetTransform(), glm::vec3(1), 1.0f).OnComplete([&] { ++completed; });
    tweens.CreateSequence().Append(tweens.Scale(child.GetTransform(), glm::vec3(3), 1.0f)).OnComplete([&] {
        ++completed;
    });
    tweens.LocalMove(transform, {1, 0, 0}, 0.5f).OnComplete([&] { ++completed; });
    Frames(1);
    world.Destroy(doomed);
    Frames(4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyingATargetComponentKillsItsTweens) {
    struct Gauge : Engine::Component {
        float fill = 0;
    };
    auto& holder = world.CreateObject("gauge");
    Gauge& gauge = holder.AddComponent<Gauge>();
    Gauge* g = &gauge;
    // Getter and setter tweens know nothing of the object behind them, so SetTarget is what ties
    // this one to the component's lifetime.
    tweens.To([g] { return g->fill; }, [g](float f) { g->fill = f; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetTarget(static_cast<Engine::Component*>(g));
    Frames(1);
    EXPECT_FLOAT_EQ(gauge.fill, 0.25f);
    world.DestroyImmediate(holder);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // A surviving tween would call its getter or setter through the pointer to the destroyed
    // component during these frames.
    Frames(4);
}

// A half turn has no shorter side, so the angles themselves decide: 90 to -90 passes through 0 and
// not through 180.
TEST_F(TweenTest, EulerRotationTakesTheShortWayAndHalfTurnsGoTheWayTheNumbersGo) {
    tweens.LocalRotate(transform, glm::vec3(0, 0, 90), 0.0f);
    tweens.LocalRotate(transform, glm::vec3(0, 0, -90), 1.0f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
    // InOutQuad at a quarter is 2 * 0.25^2 = 0.125, so the first angle is 90 - 180 * 0.125 = 67.5.
    // The last four values are the yoyo coming back.
    const float expected[] = {67.5f, 0.0f, -67.5f, -90.0f, -67.5f, 0.0f, 67.5f, 90.0f};
    for (float angle : expected) {
        Frames(1);
        EXPECT_NEAR(transform.LocalEulerAngles().z, angle, 1e-3f);
    }
    // 350 -> 10 degrees about Y is a 20 degree turn, not 340.
    auto& wheel = world.CreateObject("wheel").GetTransform();
    wheel.SetLocalEulerAngles({0, -10, 0});
    // The raw numbers are 380 degrees apart, which would put halfway at 180. The short way from
    // -10 to 10 passes 0 instead.
    tweens.LocalRotate(wheel, glm::vec3(0, 370, 0), 1.0f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(wheel.LocalEulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(TweenTest, QuaternionRotationEndsExactlyOnTheTarget) {
    const glm::quat to = glm::angleAxis(glm::radians(120.0f), glm::normalize(glm::vec3(1, 1, 0)));
    tweens.LocalRotate(transform, to, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(glm::degrees(glm::angle(transform.LocalRotation())), 60.0f, 1e-2f);
    Frames(2);
    // Compared exactly, so the last frame has to land on the target itself and not on an
    // interpolated value close to it.
    EXPECT_EQ(transform.LocalRotation(), to);
    // glm's constructor takes w first, so this is the identity rotation.
    tweens.Rotate(transform, glm::quat(1, 0, 0, 0), 0.5f);
    Frames(2);
    EXPECT_EQ(transform.Rotation(), glm::quat(1, 0, 0, 0));
}

// To reads its start through a getter, while Value is given both ends. Integers are rounded before
// they reach the setter, and vectors move by component, so (8, 4) is at (4, 2) halfway.
TEST_F(TweenTest, GenericTweensOfEachKindOfValue) {
    float fill = 1;
    int count = 0;
    glm::vec2 size(0);
    glm::vec4 colour(0);
    std::vector<int> counted;
    tweens.To([&] { return fill; }, [&](float f) { fill = f; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Value(0, 1000, 1.0f, [&](int d) { counted.push_back(d); }).SetEase(Ease::Linear);
    tweens.To([&] { return count; }, [&](int c) { count = c; }, 3, 1.0f).SetEase(Ease::Linear);
    tweens.To([&] { return size; }, [&](glm::vec2 s) { size = s; }, glm::vec2(8, 4), 1.0f).SetEase(Ease::Linear);
    tweens.To([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(1), 1.0f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(fill, 0.5f);
    EXPECT_EQ(count, 2);  // 1.5 rounds to 2
    EXPECT_EQ(size, glm::vec2(4, 2));
    EXPECT_EQ(colour, glm::vec4(0.5f));
    Frames(2);
    EXPECT_EQ(counted, (std::vector<int>{250, 500, 750, 1000}));
    EXPECT_EQ(fill, 0.0f);
    EXPECT_EQ(count, 3);
}

TEST_F(TweenTest, LargeCountsLandExactlyAndSnappingRoundsValues) {
    int shown = 0;
    // Floats of this size are 128 apart and cannot hold 2147483000, so landing on it exactly needs
    // more than float precision.
    tweens.Value(2147000000, 2147483000, 1.0f, [&](int d) { shown = d; });
    std::vector<float> snapped;
    // Raw values are 2.5, 5, 7.5 and 10. Getting 3 from 2.5 means that halves round up here, not
    // to the nearest even number.
    tweens.Value(0.0f, 10.0f, 1.0f, [&](float v) { snapped.push_back(v); }).SetEase(Ease::Linear).SetSnapping();
    tweens.LocalMove(transform, {3, 0, 0}, 1.0f, true).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_EQ(transform.LocalPosition().x, 1.0f);  // 0.75 snaps to 1
    Frames(3);
    EXPECT_EQ(shown, 2147483000);
    EXPECT_EQ(snapped, (std::vector<float>{3, 5, 8, 10}));
}

}  // namespace
