/*
 * Drives AudioSource components through a World and checks both what they report and what reaches
 * the mixer. Where a test needs to see the plays, it installs a RecordingMixer first, so that
 * sources made afterwards are recorded from their first sound. Clip positions advance only with
 * World steps, so expected times are frame counts divided by 60. Sources start on their own when
 * enabled with a clip, which several tests rely on and others have to avoid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/World.h"

namespace {

using Engine::AudioSource;
using Engine::RecordingMixer;

constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test {
protected:
    // The new object is active, so a source given a clip starts playing inside this call. One made
    // without a clip stays silent until it is given something to play.
    AudioSource& MakeSource(const char* name, std::shared_ptr<const Engine::AudioClip> clip = nullptr) {
        auto& source = world.CreateObject(name).AddComponent<AudioSource>(std::move(clip));
        return source;
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }

    Engine::World world;
    // Long enough not to end within a test, while the half-second coin below ends after 30 frames.
    std::shared_ptr<const Engine::AudioClip> music = MakeClip("bg", 4.0f);
    std::shared_ptr<const Engine::AudioClip> coin = MakeClip("MoneyEarn", 0.5f);
};

TEST_F(AudioSourceTest, SettingsOfPlaysAndOneShotsReachTheMixer) {
    auto& mixer = world.System<Engine::AudioSystem>().InstallMixer<RecordingMixer>();
    AudioSource& source = MakeSource("music");
    source.SetClip(music);
    source.SetVolume(0.5f);
    source.SetPitch(1.25f);
    source.SetLoop(true);
    source.Play();
    // The last argument scales this one shot only and leaves the source's own volume as it is.
    source.PlayOneShot(coin, 0.5f);

    ASSERT_EQ(mixer.Plays().size(), 2u);
    const RecordingMixer::PlayRecord& play = mixer.Plays()[0];
    EXPECT_EQ(play.clip, "bg");
    EXPECT_FLOAT_EQ(play.volume, 0.5f);
    EXPECT_FLOAT_EQ(play.pitch, 1.25f);
    EXPECT_TRUE(play.loop);
    EXPECT_FALSE(play.oneShot);
    const RecordingMixer::PlayRecord& shot = mixer.Plays()[1];
    EXPECT_EQ(shot.clip, "MoneyEarn");
    EXPECT_FLOAT_EQ(shot.volume, 0.25f);  // the source's volume times the scale
    EXPECT_FALSE(shot.loop);
    EXPECT_TRUE(shot.oneShot);

    // A change of volume reaches what is already playing.
    source.SetVolume(0.8f);
    EXPECT_FLOAT_EQ(mixer.VoiceVolume(play.voice), 0.8f);
    // The scale of the one shot still applies: 0.8 times 0.5.
    EXPECT_FLOAT_EQ(mixer.VoiceVolume(shot.voice), 0.4f);
    // Volumes above 1 are clamped.
    source.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
}

TEST_F(AudioSourceTest, RecordingMixerKeepsThePlaysOfAllSourcesInOrder) {
    auto& mixer = world.System<Engine::AudioSystem>().InstallMixer<RecordingMixer>();
    auto hit = MakeClip("hit", 0.2f);
    // This source is recorded at once because it has a clip; the next one has none and adds
    // nothing.
    AudioSource& a = MakeSource("a", coin);
    AudioSource& b = MakeSource("b");
    std::vector<std::string> heard;
    for (const auto& p : mixer.Plays()) heard.push_back(p.clip);
    EXPECT_EQ(heard, std::vector<std::string>{"MoneyEarn"});  // played on awake

    b.PlayOneShot(hit);
    Steps(2);
    a.PlayOneShot(hit, 0.3f);
    b.SetClip(music);
    b.Play();
    heard.clear();
    std::vector<bool> oneShots;
    for (const auto& p : mixer.Plays()) {
        heard.push_back(p.clip);
        oneShots.push_back(p.oneShot);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"MoneyEarn", "hit", "hit", "bg"}));
    EXPECT_EQ(oneShots, (std::vector<bool>{false, true, true, false}));
    // Clears the record of plays.
    mixer.Clear();
    EXPECT_TRUE(mixer.Plays().empty());
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopStopsAfterItsLengthInRealTime) {
    struct Case {
        const char* label;
        float seconds;
        float pitch;
        float timeScale;
        // Clip seconds divided by pitch, times 60: half a second at double pitch takes 15 frames.
        // A stopped game clock changes nothing, so that case still needs 30.
        int frames;  // frames of 1/60 s until it has ended
    };
    const std::vector<Case> cases = {
        {"half a second", 0.5f, 1.0f, 1.0f, 30},
        {"twice as fast", 0.5f, 2.0f, 1.0f, 15},
        {"game time stopped", 0.5f, 1.0f, 0.0f, 30},
        {"one frame", 1.0f / 60.0f, 1.0f, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        world.GetTime().timeScale = c.timeScale;
        AudioSource& source = MakeSource(c.label, MakeClip(c.label, c.seconds));
        source.SetPitch(c.pitch);
        // The source has been playing since it was made; this starts it again from zero at the new
        // pitch, before any step has run.
        source.Play();
        // Stops one frame short of the end, to pin the exact frame on which the clip finishes. For
        // the one-frame case this is no step at all.
        Steps(c.frames - 1);
        EXPECT_TRUE(source.IsPlaying());
        // Time counts in seconds of the clip, so pitch multiplies it: 14 frames at double pitch
        // are about 0.467 s.
        EXPECT_NEAR(source.Time(), (c.frames - 1) * kFrame * c.pitch, 1e-4f);
        Steps(1);
        EXPECT_FALSE(source.IsPlaying());
        // A clip that has ended goes back to its start.
        EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, ALoopingClipPlaysOnAndWrapsAround) {
    AudioSource& source = MakeSource("loop", coin);
    source.SetLoop(true);
    source.Play();
    Steps(45);  // 0.75 s of a 0.5 s clip
    EXPECT_TRUE(source.IsPlaying());
    // 0.75 s less one full length of 0.5 s.
    EXPECT_NEAR(source.Time(), 0.25f, 1e-4f);
    // Turning the loop off lets the current round finish: the 0.25 s left are 15 frames.
    source.SetLoop(false);
    Steps(15);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, AMutedSourcePlaysSilently) {
    auto& mixer = world.System<Engine::AudioSystem>().InstallMixer<RecordingMixer>();
    AudioSource& source = MakeSource("music");
    source.SetClip(music);
    source.SetVolume(0.7f);
    source.SetMute(true);
    source.Play();
    source.PlayOneShot(coin);
    // Muting does not suppress a play; it is sent to the mixer with volume zero.
    ASSERT_EQ(mixer.Plays().size(), 2u);
    EXPECT_FLOAT_EQ(mixer.Plays()[0].volume, 0.0f);
    EXPECT_FLOAT_EQ(mixer.Plays()[1].volume, 0.0f);
    EXPECT_TRUE(source.IsPlaying());

    Steps(6);
    source.SetMute(false);  // heard from where it is, not restarted
    EXPECT_FLOAT_EQ(mixer.VoiceVolume(mixer.Plays()[0].voice), 0.7f);
    EXPECT_FLOAT_EQ(mixer.VoiceVolume(mixer.Plays()[1].voice), 0.7f);
    // The six muted frames counted as playing time. The unchanged number of plays below shows that
    // nothing was started again.
    EXPECT_NEAR(source.Time(), 0.1f, 1e-4f);
    EXPECT_EQ(mixer.Plays().size(), 2u);
    source.SetMute(true);
    EXPECT_FLOAT_EQ(mixer.VoiceVolume(mixer.Plays()[0].voice), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEachEnableAndDeactivationStops) {
    auto& mixer = world.System<Engine::AudioSystem>().InstallMixer<RecordingMixer>();
    AudioSource& eager = MakeSource("eager", music);
    auto& quietObject = world.CreateObject("quiet");
    // Deactivated before the source is added, so that playOnAwake can be cleared before the first
    // enable; on an active object the music would already have started.
    quietObject.SetActive(false);
    AudioSource& quiet = quietObject.AddComponent<AudioSource>(music);
    quiet.playOnAwake = false;
    quietObject.SetActive(true);
    EXPECT_TRUE(eager.IsPlaying());
    EXPECT_FALSE(quiet.IsPlaying());
    EXPECT_EQ(mixer.Plays().size(), 1u);

    Steps(10);
    eager.GetGameObject().SetActive(false);
    EXPECT_FALSE(eager.IsPlaying());
    EXPECT_EQ(mixer.PlayingVoiceCount(), 0);
    eager.Play();  // an inactive source does not play
    EXPECT_EQ(mixer.Plays().size(), 1u);
    // Enabling again plays from the beginning, not from where the source was cut off, and counts
    // as a second play.
    eager.GetGameObject().SetActive(true);
    EXPECT_TRUE(eager.IsPlaying());
    EXPECT_FLOAT_EQ(eager.Time(), 0.0f);
    EXPECT_EQ(mixer.Plays().size(), 2u);
}

TEST_F(AudioSourceTest, PlayRestartsAndANewClipStopsTheOldOne) {
    auto& mixer = world.System<Engine::AudioSystem>().InstallMixer<RecordingMixer>();
    AudioSource& source = MakeSource("music", music);
    Steps(30);
    // Playing again replaces the source's own voice: the position returns to zero and one voice
    // remains, not two.
    source.Play();
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    EXPECT_EQ(mixer.PlayingVoiceCount(), 1);

    source.SetClip(coin);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(mixer.PlayingVoiceCount(), 0);
    // A position set while stopped is kept by the next Play. Half of the 0.5 s coin is left, which
    // ends after 15 frames.
    source.SetTime(0.25f);
    source.Play();
    EXPECT_FLOAT_EQ(source.Time(), 0.25f);
    Steps(15);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PauseFreezesTheClipAndStopEndsEverything) {
    auto& mixer = world.System<Engine::AudioSystem>().InstallMixer<RecordingMixer>();
    AudioSource& source = MakeSource("music", music);
    Steps(12);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    // Half a second passes while paused, and the position must stay at the 0.2 s reached in 12
    // frames.
    Steps(30);
    EXPECT_NEAR(source.Time(), 0.2f, 1e-4f);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    Steps(6);
    EXPECT_NEAR(source.Time(), 0.3f, 1e-4f);

    source.PlayOneShot(coin);
    EXPECT_EQ(mixer.PlayingVoiceCount(), 2);
    // Stop ends the one shot along with the clip, so both voices go, and the position returns to
    // zero.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(mixer.PlayingVoiceCount(), 0);
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

// IsPlaying also counts one shots: the source has no clip of its own, yet reports playing for the
// coin's 30 frames.
TEST_F(AudioSourceTest, AOneShotAloneKeepsTheSourcePlayingUntilItEnds) {
    AudioSource& source = MakeSource("sfx");
    source.PlayOneShot(coin);
    EXPECT_TRUE(source.IsPlaying());
    Steps(29);
    EXPECT_TRUE(source.IsPlaying());
    Steps(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ChangingTheMixerSilencesTheOldOneAndSourcesForgetIt) {
    auto& system = world.System<Engine::AudioSystem>();
    // The returned reference is not kept, because this mixer is destroyed when another one is set.
    system.InstallMixer<RecordingMixer>();
    AudioSource& source = MakeSource("music", music);
    ASSERT_TRUE(source.IsPlaying());
    // A local of the test, while the World belongs to the fixture and outlives it. The system must
    // therefore let go of this mixer before the test body ends.
    RecordingMixer second;  // set back to the built-in mixer before it goes
    system.SetMixer(&second);  // the first, owned, mixer is gone now
    // The source's voice belonged to the mixer that is gone, so it counts as stopped until it is
    // played again on the new one.
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    ASSERT_EQ(second.Plays().size(), 1u);
    system.SetMixer(nullptr);  // back to the built-in silent mixer
    // Taking a mixer out stops its voices, though the mixer itself lives on.
    EXPECT_EQ(second.PlayingVoiceCount(), 0);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
