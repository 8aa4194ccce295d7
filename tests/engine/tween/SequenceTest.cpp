/*
 * Plays sequences frame by frame and compares positions, scales and callback order with times
 * worked out by hand. The expected values rest on a frame of 0.25 s, so four frames make a second.
 * A tween handed to a sequence no longer runs or dies by itself: the sequence's clock drives it,
 * and delays, loops and kills act on the whole timeline. Callbacks append to a list or raise a
 * counter, which shows both their order and how often they ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestFixture.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Sequence;
using Engine::Tween;

TEST_F(TweenTest, AppendedTweensPlayOneAfterTheOtherEachFromWhereTheLastEnded) {
    std::vector<std::string> events;
    Sequence s = tweens.CreateSequence()
                     .Append(tweens.LocalMove(transform, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
                         events.push_back("first");
                     }))
                     .Append(tweens.LocalMove(transform, {3, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
                         events.push_back("second");
                     }))
                     .OnComplete([&] { events.push_back("sequence"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    // Two tweens and a sequence exist, but the nested ones are not counted.
    EXPECT_EQ(tweens.ActiveCount(), 1);
    Frames(2);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 0.5f);
    Frames(2);
    EXPECT_EQ(events, std::vector<std::string>{"first"});
    Frames(2);
    // The second move takes its start when its turn comes: halfway from 1 to 3 is 2. Had it read
    // the position when it was created, at 0, it would be at 1.5 here.
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 2.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 3.0f);
    // The last tween and the sequence end in the same frame, and the nested callback runs first.
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "sequence"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, JoinInsertIntervalsAndCallbacksLandAtTheirTimes) {
    std::vector<std::string> events;
    int frame = 0;
    float inserted = 0;
    // The text pointer is copied, as the parameter is gone when the callback runs; frame is held
    // by reference, so the note carries the frame in which it fires.
    auto note = [&](const char* what) {
        return [&events, &frame, what] { events.push_back(what + std::to_string(frame)); };
    };
    // The timeline in seconds: move 0 to 1, scale 0 to 0.5, pause 1 to 1.5, then "end@" at 1.5,
    // which is frame 6. Join starts together with the tween before it, while Insert and
    // InsertCallback take absolute times and leave the end where it was.
    tweens.CreateSequence()
        .Append(tweens.LocalMove(transform, {2, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .Join(tweens.Scale(transform, glm::vec3(3), 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback(note("end@"))
        .Insert(0.25f, tweens.Value(0.0f, 1.0f, 0.25f, [&](float v) { inserted = v; }).SetEase(Ease::Linear))
        .InsertCallback(0.5f, note("half@"))
        .OnComplete(note("done@"));
    for (frame = 1; frame <= 8; ++frame) {
        world.Step(Dt);
        if (frame == 1) {
            EXPECT_FLOAT_EQ(transform.LocalScale().x, 2.0f);
            // At 0.25 s the inserted tween is just starting, so its value is still 0; one frame
            // later its 0.25 s are over and it is 1.
            EXPECT_EQ(inserted, 0.0f);
        }
        if (frame == 2) {
            EXPECT_EQ(transform.LocalScale(), glm::vec3(3));
            EXPECT_FLOAT_EQ(transform.LocalPosition().x, 1.0f);
            EXPECT_EQ(inserted, 1.0f);
        }
    }
    EXPECT_EQ(events, (std::vector<std::string>{"half@2", "end@6", "done@6"}));
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 2.0f);
}

TEST_F(TweenTest, RestartLoopsRewindTheTimelineAndReplayItsCallbacks) {
    int loopStarts = 0;
    int completed = 0;
    tweens.CreateSequence()
        .AppendCallback([&] { ++loopStarts; })
        .Append(tweens.LocalMove(transform, {4, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .SetLoops(3, LoopType::Restart)
        .OnComplete([&] { ++completed; });
    Frames(1);
    EXPECT_EQ(loopStarts, 1);
    // Five frames are 1.25 s, so the second loop is 0.25 s old: the move has begun again from 0
    // and stands at 1, and the callback at time 0 has fired again.
    Frames(4);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 1.0f);
    EXPECT_EQ(loopStarts, 2);
    Frames(6);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
    // Reaching the end at 3 s does not rewind once more: the start callback ran three times, not
    // four, and the box stays at 4.
    EXPECT_EQ(loopStarts, 3);
    EXPECT_EQ(transform.LocalPosition().x, 4.0f);
}

TEST_F(TweenTest, YoyoSequencesPlayBackwardsOnEveryOtherLoop) {
    int reachedEnd = 0;
    tweens.CreateSequence()
        .Append(tweens.LocalMove(transform, {4, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++reachedEnd; })
        .SetLoops(2, LoopType::Yoyo);
    // 1.25 s is 0.25 s into the way back, so x is 4 - 1 = 3.
    Frames(5);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 3.0f);
    Frames(3);
    EXPECT_EQ(transform.LocalPosition().x, 0.0f);
    // The callback sits at the turning point and fires on the way out alone, not a second time as
    // the backward loop leaves it.
    EXPECT_EQ(reachedEnd, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, DelaysOfTheSequenceAndOfItsTweensAddUp) {
    int completed = 0;
    tweens.CreateSequence()
        .SetDelay(0.5f)
        .Append(tweens.LocalMove(transform, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f))
        .OnComplete([&] { ++completed; });
    // The sequence waits 0.5 s and its tween another 0.5 s, so after four frames nothing has
    // moved. The move then lasts from 1 s to 2 s, and completion comes at frame 8.
    Frames(4);
    EXPECT_EQ(transform.LocalPosition().x, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 1.0f);
    Frames(2);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillingANestedTweensTargetOrIdKillsItsSequence) {
    auto& other = world.CreateObject("other").GetTransform();
    Tween nested = tweens.LocalMove(transform, {4, 0, 0}, 1.0f);
    Sequence s = tweens.CreateSequence().Append(nested);
    // This one moves another object, so killing by the first target must leave it alone until its
    // id is used.
    Sequence byId = tweens.CreateSequence().Append(tweens.Scale(other, glm::vec3(2), 1.0f).SetId("grow"));
    Frames(1);
    nested.Kill();  // a nested tween answers to its sequence only
    EXPECT_TRUE(nested.IsActive());
    // The target belongs to the nested tween, yet the whole sequence goes, and it counts as one.
    EXPECT_EQ(tweens.KillTarget(&transform), 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(nested.IsActive());
    EXPECT_EQ(tweens.KillById("grow"), 1);
    EXPECT_FALSE(byId.IsActive());
    // Read after the kills: the box stays where the first frame left it, neither finishing its
    // move nor going back.
    const glm::vec3 where = transform.LocalPosition();
    Frames(4);
    EXPECT_EQ(transform.LocalPosition(), where);
}

TEST_F(TweenTest, CompletingASequenceRunsTheRestOfItsTimelineInOrder) {
    auto& other = world.CreateObject("other").GetTransform();
    std::vector<std::string> events;
    Sequence s = tweens.CreateSequence()
                     .Append(tweens.LocalMove(transform, {2, 0, 0}, 1.0f))
                     .AppendCallback([&] { events.push_back("moved"); })
                     .Append(tweens.Scale(other, glm::vec3(3), 1.0f))
                     .AppendCallback([&] { events.push_back("scaled"); })
                     .OnComplete([&] { events.push_back("done"); });
    Frames(1);
    // Called 0.25 s into a 2 s timeline. The rest runs inside this call, without another frame,
    // including the scale that had not begun.
    s.Complete();
    EXPECT_EQ(events, (std::vector<std::string>{"moved", "scaled", "done"}));
    EXPECT_EQ(transform.LocalPosition().x, 2.0f);
    EXPECT_EQ(other.LocalScale(), glm::vec3(3));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, AdditionsToAPlayingSequenceAreIgnored) {
    auto& other = world.CreateObject("other").GetTransform();
    Sequence s = tweens.CreateSequence().Append(tweens.LocalMove(transform, {4, 0, 0}, 1.0f));
    Frames(1);
    Tween late = tweens.LocalMove(other, {4, 0, 0}, 0.5f);
    // Both additions are refused: the length stays 1 s instead of growing to 11.5 s. The refused
    // tween is not lost but remains an independent one, which ends after its own 0.5 s, two frames
    // later.
    s.Append(late).AppendInterval(10.0f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Frames(2);
    EXPECT_EQ(other.LocalPosition().x, 4.0f);  // played on its own
    EXPECT_FALSE(late.IsActive());
    Frames(1);
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
