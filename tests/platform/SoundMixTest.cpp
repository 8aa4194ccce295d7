// The mix never clips: the limiter at its end passes a sound below its
// ceiling sample for sample and holds overlapping sounds under it; and a
// recording of the device (SDL's disk driver) with loud sounds started
// together reaches near full scale but never full scale.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "platform/sdl/PeakLimiter.h"
#include "platform/sdl/SdlMixer.h"
#include "platform/sdl/SoundSynth.h"
#include "support/TemporaryFolder.h"

namespace {

constexpr int kRate = 44100;
const auto kCeiling = static_cast<std::int16_t>(std::lround(Engine::PeakLimiter::kCeiling * 32768.0f));

// A stereo tone of `peak` (share of full scale) lasting `seconds`.
std::vector<float> Tone(float peak, float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate) * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = peak * std::sin(static_cast<float>(i / 2) * 0.05f) * (i % 2 ? 0.5f : 1.0f);
    return samples;
}

std::vector<std::int16_t> Limited(Engine::PeakLimiter& limiter, const std::vector<float>& mixed) {
    std::vector<std::int16_t> out(mixed.size());
    limiter.Process(mixed, out);
    return out;
}

TEST(PeakLimiter, BelowTheCeilingASoundPassesSampleForSample) {
    for (const float peak : {0.01f, 0.5f, 0.96f}) {
        Engine::PeakLimiter limiter(kRate, 2);
        const std::vector<float> tone = Tone(peak, 0.2f);
        const std::vector<std::int16_t> out = Limited(limiter, tone);
        for (std::size_t i = 0; i < tone.size(); ++i)
            ASSERT_EQ(out[i], static_cast<std::int16_t>(std::lround(tone[i] * 32768.0f))) << peak << " at " << i;
    }
}

TEST(PeakLimiter, LoudPeaksStayUnderTheCeilingAndTheGainComesBack) {
    for (const float peak : {1.0f, 2.5f, 6.0f}) {
        Engine::PeakLimiter limiter(kRate, 2);
        const std::vector<std::int16_t> loud = Limited(limiter, Tone(peak, 0.2f));
        const auto [low, high] = std::minmax_element(loud.begin(), loud.end());
        EXPECT_LE(*high, kCeiling) << peak;
        EXPECT_GE(*low, -kCeiling) << peak;
        EXPECT_GT(*high, kCeiling * 9 / 10) << peak << ": limited, not silenced";
        // Both channels of a frame share the gain: the right stays half the left.
        for (std::size_t i = 0; i + 1 < loud.size(); i += 2) ASSERT_NEAR(loud[i + 1], loud[i] * 0.5f, 1.0f) << i;
        // Half a second after the loud part a quiet sound is at its own level again.
        Limited(limiter, std::vector<float>(kRate, 0.0f));
        EXPECT_GT(limiter.Gain(), 0.99f) << peak;
    }
}

class SoundMix : public ::testing::Test {
protected:
    void SetUp() override {
        // The disk driver writes the device's output to a file, here some twenty times as fast as it would play.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (folder / "out.raw").c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        ASSERT_EQ(SDL_Init(0), 0);
    }
    void TearDown() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }

    std::vector<std::int16_t> Recorded() const {
        std::ifstream in(folder / "out.raw", std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
        return samples;
    }

    TestSupport::TemporaryFolder folder{"sound-mix"};
};

TEST_F(SoundMix, LoudSoundsStartedTogetherAreRecordedBelowFullScale) {
    Engine::SdlMixer mixer;
    std::string message;
    ASSERT_TRUE(mixer.OpenDevice(message)) << message;
    // Six voices of the loudest clips at once: their sum is several times full
    // scale. They are started while the device holds, so that they start in
    // the same buffer of its output.
    mixer.SetDevicePaused(true);
    Engine::VoiceSettings once;
    for (const char* name : {"Crash", "Crash", "Win", "Fail", "Upgrade", "MoneyEarn"}) {
        auto clip = std::make_shared<const Engine::AudioClip>(*Engine::SoundSynth::Make(name));
        ASSERT_NE(mixer.PlayVoice(clip, once), Engine::kNoVoice) << name;
    }
    mixer.SetDevicePaused(false);
    // The device mixes on its own thread; the voices stay alive while it plays them.
    for (int frame = 0; frame < 90; ++frame) {
        mixer.Update(1.0f / 60.0f);
        SDL_Delay(5);
    }
    mixer.CloseDevice();
    SDL_Quit();

    const std::vector<std::int16_t> recorded = Recorded();
    ASSERT_GT(recorded.size(), static_cast<std::size_t>(kRate));
    const auto [low, high] = std::minmax_element(recorded.begin(), recorded.end());
    EXPECT_LE(*high, kCeiling);
    EXPECT_GE(*low, -kCeiling);
    EXPECT_GT(std::max<int>(*high, -*low), kCeiling * 9 / 10) << "the sounds were not loud together";
    const auto full = std::count_if(recorded.begin(), recorded.end(), [](std::int16_t s) { return s >= 32767 || s <= -32767; });
    EXPECT_EQ(full, 0);
}

}  // namespace
