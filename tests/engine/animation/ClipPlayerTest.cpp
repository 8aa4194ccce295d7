/*
 * Plays a hand-made clip on a small hierarchy of objects and checks the sampled scale, position
 * and alpha after a known number of frames. The clip's tracks find their targets by path below the
 * player's object, so the names made in SetUp must match those in Tap. Scale and position are read
 * from the transforms, while alpha goes out through a callback that the fixture records.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/World.h"

namespace {

using Engine::AnimationClip;
using Engine::ClipPlayer;
using Engine::ClipProperty;
using Engine::ClipTrack;

constexpr float kFrame = 1.0f / 60.0f;

// The last key at 1.0 s sets the clip's length, and the shorter alpha track holds its last value,
// 1, from 0.25 s on.
AnimationClip Tap(bool loop) {
    AnimationClip clip;
    clip.name = "Tap";
    clip.loop = loop;
    ClipTrack press;
    press.path = "Hand";
    press.property = ClipProperty::LocalScale;
    press.keys = {{0.0f, glm::vec3(1)}, {0.5f, glm::vec3(0.8f)}, {1.0f, glm::vec3(1)}};
    ClipTrack fade;
    fade.path = "Hand";
    fade.property = ClipProperty::Alpha;
    fade.keys = {{0.0f, glm::vec3(0)}, {0.25f, glm::vec3(1)}};
    ClipTrack slide;
    slide.path = "Hand/Finger";
    slide.property = ClipProperty::LocalPosition;
    slide.ease = Engine::ClipEase::Smooth;
    slide.keys = {{0.0f, glm::vec3(0)}, {1.0f, glm::vec3(0, 2, 0)}};
    clip.tracks = {press, fade, slide};
    return clip;
}

class ClipPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& root = world.CreateObject("Hint");
        player = &root.AddComponent<ClipPlayer>();
        hand = &world.CreateObject("Hand", &root.GetTransform()).GetTransform();
        finger = &world.CreateObject("Finger", hand).GetTransform();
        // Alpha has no place in a Transform, so the player hands it to this callback along with
        // the object the track names.
        player->alphaSink = [this](Engine::Transform& target, float a) {
            EXPECT_EQ(&target, hand);
            alphas.push_back(a);
        };
    }
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    Engine::World world;
    ClipPlayer* player = nullptr;
    Engine::Transform* hand = nullptr;
    Engine::Transform* finger = nullptr;
    std::vector<float> alphas;
};

TEST_F(ClipPlayerTest, LoopingClipRepeats) {
    player->AddClip(Tap(true));
    ASSERT_TRUE(player->Play("Tap"));
    EXPECT_FLOAT_EQ(hand->LocalScale().x, 1.0f);
    Run(0.25f);
    // A quarter second is halfway between the first two scale keys, so linear easing gives 0.9.
    EXPECT_NEAR(hand->LocalScale().x, 0.9f, 1e-3f);
    EXPECT_NEAR(player->Alpha(), 1.0f, 1e-5f);
    // Smoothstep at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625, and the finger travels 2 units.
    EXPECT_NEAR(finger->LocalPosition().y, 2.0f * 0.15625f, 1e-3f);  // smoothstep of a quarter
    // One full loop further on, the time has wrapped from 1.25 back to 0.25 and the scale repeats.
    Run(1.0f);
    EXPECT_NEAR(hand->LocalScale().x, 0.9f, 1e-3f);
    EXPECT_NEAR(player->Time(), 0.25f, 1e-3f);
    Run(2.0f);
    EXPECT_TRUE(player->IsPlaying("Tap"));
    EXPECT_FALSE(alphas.empty());
    // The first alpha is that of time zero. Had sampling begun after the first frame, it would be
    // about 0.07.
    EXPECT_FLOAT_EQ(alphas.front(), 0.0f);
}

TEST_F(ClipPlayerTest, OneShotClipEndsOnItsLastFrameAndStopHolds) {
    player->AddClip(Tap(false));
    player->Play("Tap");
    Run(0.5f);
    EXPECT_NEAR(hand->LocalScale().x, 0.8f, 1e-3f);
    Run(1.0f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(hand->LocalScale().x, 1.0f);
    // The scale is 1 at both ends of the clip, so only the finger shows that the player rests on
    // the last frame and did not return to the first.
    EXPECT_FLOAT_EQ(finger->LocalPosition().y, 2.0f);

    player->Play("Tap");
    Run(0.25f);
    player->Stop();
    const glm::vec3 stopped = hand->LocalScale();
    Run(0.5f);
    EXPECT_EQ(hand->LocalScale(), stopped);
    EXPECT_FALSE(player->Play("Swipe"));
}

TEST_F(ClipPlayerTest, PlaysItsDefaultClipOnActivation) {
    player->AddClip(Tap(true));
    player->defaultClip = "Tap";
    player->playAutomatically = true;
    // The clip and the settings came after the component was added, so the object is switched off
    // and on for an activation that sees them.
    player->GetGameObject().SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
    player->GetGameObject().SetActive(true);
    EXPECT_TRUE(player->IsPlaying("Tap"));

    // Real time keeps a hint moving while the game is paused.
    world.GetTime().timeScale = 0.0f;
    // At a time scale of zero the clip counts as playing but its time stands still.
    Run(0.5f);
    EXPECT_FLOAT_EQ(player->Time(), 0.0f);
    player->useUnscaledTime = true;
    Run(0.5f);
    EXPECT_NEAR(player->Time(), 0.5f, 1e-3f);
}

}  // namespace
