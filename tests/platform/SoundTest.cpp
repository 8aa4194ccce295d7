// The sound backend without a sound device, and the synthesised clips.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
#include <memory>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/World.h"
#include "platform/sdl/RumbleHaptics.h"
#include "platform/sdl/SdlMixer.h"
#include "platform/sdl/SoundSynth.h"

namespace {

// Checks that sound keeps exact time with no device to play it, that the synthesised clips are
// well formed, and that haptic presets map to sensible rumble. The two mixer tests call
// UseDummySound first, because SDL reads the driver's name from the environment when its audio
// starts; the value stays set for the rest of the process. One of them steps the mixer beside a
// NullMixer, the other drives it through a world's AudioSystem. The synth tests walk
// SoundSynth::Names() and measure the samples themselves, so a newly named sound is covered
// without changes here.
void UseDummySound() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

TEST(SdlMixer, WithTheDummyDriverItFallsBackSilentlyAndKeepsExactState) {
    UseDummySound();
    ASSERT_EQ(SDL_Init(0), 0);
    Engine::SdlMixer mixer;
    std::string message;
    EXPECT_FALSE(mixer.OpenDevice(message));
    EXPECT_FALSE(mixer.HasDevice());
    EXPECT_FALSE(message.empty());

    // The same calls on the engine's headless mixer give the same answers.
    Engine::NullMixer reference;
    auto clip = std::make_shared<const Engine::AudioClip>(Engine::AudioClip::Silence("half", 0.5f));
    Engine::VoiceSettings once;
    Engine::VoiceSettings looped;
    looped.loop = true;
    // Each mixer hands out its own ids, so a voice is followed by a pair of them, and only the
    // answers about the voices are compared, not the ids.
    const Engine::VoiceId a = mixer.PlayVoice(clip, once), ra = reference.PlayVoice(clip, once);
    const Engine::VoiceId b = mixer.PlayVoice(clip, looped), rb = reference.PlayVoice(clip, looped);
    const Engine::VoiceId c = mixer.PlayVoice(clip, once), rc = reference.PlayVoice(clip, once);
    // Paused before the first update, so this one-shot voice must still exist at the end, although
    // its clip's length has passed by then.
    mixer.SetVoicePaused(c, true);
    reference.SetVoicePaused(rc, true);
    // 40 frames of 1/60 s are about 0.67 s: the 0.5 s one-shot ends on the way, and the looped
    // voice has to wrap round once, to about 0.17 s.
    for (int frame = 0; frame < 40; ++frame) {
        mixer.Update(1.0f / 60.0f);
        reference.Update(1.0f / 60.0f);
        ASSERT_EQ(mixer.VoiceExists(a), reference.VoiceExists(ra)) << frame;
        ASSERT_EQ(mixer.IsVoicePlaying(b), reference.IsVoicePlaying(rb)) << frame;
        ASSERT_FLOAT_EQ(mixer.VoiceTime(b), reference.VoiceTime(rb)) << frame;
        ASSERT_FLOAT_EQ(mixer.VoiceTime(c), reference.VoiceTime(rc)) << frame;
    }
    EXPECT_FALSE(mixer.VoiceExists(a));  // half a second is over after 40 frames
    EXPECT_TRUE(mixer.IsVoicePlaying(b));
    EXPECT_TRUE(mixer.VoiceExists(c));
    EXPECT_FALSE(mixer.IsVoicePlaying(c));
    // The looped voice still counts as playing here, yet without a device no channel sounds.
    EXPECT_EQ(mixer.SoundingChannels(), 0);
    mixer.StopAll();
    EXPECT_FALSE(mixer.VoiceExists(b));
    SDL_Quit();
}

TEST(SdlMixer, AGameSourcePlaysThroughItInAWorld) {
    UseDummySound();
    Engine::World world;
    Engine::SdlMixer mixer;
    world.System<Engine::AudioSystem>().SetMixer(&mixer);
    Engine::AudioSource& source = world.CreateObject("Music").AddComponent<Engine::AudioSource>(
        std::make_shared<const Engine::AudioClip>(Engine::AudioClip::Silence("tick", 0.1f)));
    source.playOnAwake = false;
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Ten steps are about 0.17 s, enough to outlast the 0.1 s clip.
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
    EXPECT_FALSE(source.IsPlaying());
    // The mixer is declared after the world and so is destroyed before it; the audio system must
    // let go of the pointer first.
    world.System<Engine::AudioSystem>().SetMixer(nullptr);
}

TEST(SoundSynth, EveryGameSoundIsShortAudibleAndRepeatable) {
    for (std::string_view name : Engine::SoundSynth::Names()) {
        SCOPED_TRACE(std::string(name));
        const std::optional<Engine::AudioClip> clip = Engine::SoundSynth::Make(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), name);
        const bool music = name == "bg";
        EXPECT_GE(clip->Length(), music ? 8.0f : 0.03f);
        EXPECT_LE(clip->Length(), music ? 16.0f : 1.5f);
        double energy = 0.0;
        float peak = 0.0f;
        for (std::size_t i = 0; i < clip->Samples().size(); ++i) {
            const float s = clip->Sample(i);
            energy += static_cast<double>(s) * s;
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);
        // The peak alone would pass a lone spike: one sample of 0.5 among 10000 silent ones has an
        // RMS of only 0.005 and fails here.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->Samples().size())), 0.01);
        EXPECT_EQ(Engine::SoundSynth::Make(name)->Samples(), clip->Samples());
    }
    EXPECT_FALSE(Engine::SoundSynth::Make("no such sound"));
}

// How loud a short sound seems: the RMS of its loudest 50 ms.
double ShortTermLoudness(const Engine::AudioClip& clip) {
    // A twentieth of a second in samples, for instance 2205 at 44100 Hz.
    const std::size_t window = static_cast<std::size_t>(clip.SampleRate() / 20);
    const std::size_t n = clip.Samples().size();
    double sum = 0.0, loudest = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double s = clip.Sample(i);
        sum += s * s;
        // The sum slides along: once the window is full, the sample that drops out of it is
        // subtracted, so the whole clip takes a single pass.
        if (i >= window) {
            const double old = clip.Sample(i - window);
            sum -= old * old;
        }
        // Until the window is full the mean is over the samples seen so far, so a clip shorter
        // than 50 ms is still measured.
        loudest = std::max(loudest, sum / static_cast<double>(std::min(i + 1, window)));
    }
    return std::sqrt(loudest);
}

// No effect drowns the others out or goes unheard beside them.
TEST(SoundSynth, TheEffectsAreEquallyLoud) {
    std::vector<std::pair<std::string, double>> loudness;
    for (std::string_view name : Engine::SoundSynth::Names())
        if (name != "bg") loudness.emplace_back(std::string(name), ShortTermLoudness(*Engine::SoundSynth::Make(name)));
    // Starting values that the first sound replaces, as the RMS of samples within 1.0 lies between
    // them.
    double lowest = 1.0, highest = 0.0;
    for (const auto& [name, value] : loudness) {
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    std::string table;
    for (const auto& [name, value] : loudness) table += name + " " + std::to_string(value) + "\n";
    EXPECT_LT(highest / lowest, 1.5) << table;  // within 3.5 dB
}

TEST(SoundSynth, TheMusicLoopsWithoutAClick) {
    const Engine::AudioClip music = *Engine::SoundSynth::Make("bg");
    const std::vector<std::int16_t>& s = music.Samples();
    // The step from the last sample to the first is no bigger than steps within the clip.
    int largest = 0;
    // The 16-bit samples are promoted to int before subtracting, so even a full swing of 65535
    // does not overflow.
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largest);
}

TEST(SoundSynth, AddToFillsTheLibraryByName) {
    Engine::World world;
    auto& library = world.System<Engine::AudioClipLibrary>();
    Engine::SoundSynth::AddTo(library);
    for (std::string_view name : Engine::SoundSynth::Names()) EXPECT_TRUE(library.Find(name)) << name;
    // The loop finds every name; equal counts also rule out clips beyond those.
    EXPECT_EQ(library.All().size(), Engine::SoundSynth::Names().size());
}

TEST(RumbleHaptics, PresetsRumbleHarderForHeavierFeedbackAndNothingWithoutAController) {
    // Adds the low and high strengths into one number, so presets can be ranked even if they
    // divide the rumble differently.
    const auto strength = [](Engine::HapticPreset p) {
        const Engine::Rumble r = Engine::RumbleHaptics::For(p);
        return static_cast<int>(r.low) + r.high;
    };
    EXPECT_LT(strength(Engine::HapticPreset::Light), strength(Engine::HapticPreset::Medium));
    EXPECT_LT(strength(Engine::HapticPreset::Medium), strength(Engine::HapticPreset::Heavy));
    EXPECT_GT(Engine::RumbleHaptics::For(Engine::HapticPreset::Failure).milliseconds,
              Engine::RumbleHaptics::For(Engine::HapticPreset::Success).milliseconds);
    Engine::RumbleHaptics haptics;
    EXPECT_FALSE(haptics.HasController());
    haptics.Play(Engine::HapticPreset::Heavy);  // nothing to rumble: nothing happens
}

}  // namespace
