/*
 * Checks how AudioClip stores sound and how the library keeps clips by name. Samples are held as
 * 16-bit integers whichever form they come in and read back as floats, so the tests compare both
 * the stored steps and the values read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/World.h"

namespace {

using Engine::AudioClip;

TEST(AudioClipTest, LengthFollowsFramesAndRate) {
    // 88201 samples in two channels are 44100 whole frames and one sample over.
    const AudioClip stereo("pair", std::vector<float>(44100 * 2 + 1, 0.0f), 2, 44100);
    EXPECT_EQ(stereo.FrameCount(), 44100u);
    EXPECT_EQ(stereo.Samples().size(), 88200u);  // the partial frame is dropped
    EXPECT_FLOAT_EQ(stereo.Length(), 1.0f);
    EXPECT_FLOAT_EQ(AudioClip::Silence("s", 0.25f, 1, 8000).Length(), 0.25f);
}

TEST(AudioClipTest, SixteenBitSamplesReadBackAsUnitFloats) {
    // Reading divides by 32768: 16384 gives exactly 0.5, but 32767 gives just under 1, hence the
    // looser check on the last sample.
    const AudioClip clip("pcm", std::vector<std::int16_t>{0, 16384, -32768, 32767}, 1, 22050);
    ASSERT_EQ(clip.Samples().size(), 4u);
    EXPECT_EQ(clip.Samples()[1], 16384);
    EXPECT_FLOAT_EQ(clip.Sample(0), 0.0f);
    EXPECT_FLOAT_EQ(clip.Sample(1), 0.5f);
    EXPECT_FLOAT_EQ(clip.Sample(2), -1.0f);
    EXPECT_NEAR(clip.Sample(3), 1.0f, 1e-4f);
    EXPECT_EQ(clip.SampleRate(), 22050);
}

TEST(AudioClipTest, FloatSamplesAreKeptToTheNearestStepAndClippedAtTheEnds) {
    struct Case {
        float in;
        std::int16_t kept;
    };
    // Each input is multiplied by 32768, rounded and clamped to the 16-bit range: 0.123456 gives
    // 4045.4 and is kept as 4045, while 1.0 would be 32768 and is kept as 32767.
    const Case cases[] = {
        {0.0f, 0},           {0.5f, 16384},        {-0.5f, -16384},      {1.0f, 32767},   {-1.0f, -32768},
        {1.7f, 32767},       {-3.0f, -32768},      {0.4f / 32768, 0},    {0.6f / 32768, 1}, {-0.6f / 32768, -1},
        {0.123456f, 4045},   {-0.987654f, -32363},
    };
    std::vector<float> samples;
    for (const Case& c : cases) samples.push_back(c.in);
    const AudioClip clip("f", samples, 1, 22050);
    ASSERT_EQ(clip.Samples().size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(samples[i]);
        EXPECT_EQ(clip.Samples()[i], cases[i].kept);
        // Clipped inputs are left out, as their error has no such bound. An input of 1.0 still
        // counts and reads back one 32768th short.
        if (std::abs(samples[i]) <= 1.0f) {
            EXPECT_LE(std::abs(clip.Sample(i) - samples[i]), AudioClip::kStep);
        }
    }
}

TEST(AudioClipTest, ImpossibleFormatsAreRefused) {
    // Three channels are refused here, a sample rate of zero below.
    EXPECT_THROW(AudioClip("x", std::vector<float>{0.0f}, 3, 44100), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", std::vector<std::int16_t>{0}, 1, 0), std::invalid_argument);
}

TEST(AudioClipTest, LibraryFindsClipsByNameAndReplacesByName) {
    Engine::World world;
    auto& library = world.System<Engine::AudioClipLibrary>();
    EXPECT_EQ(library.Find("bg"), nullptr);
    const auto first = library.Add(AudioClip::Silence("bg", 1.0f));
    library.Add(AudioClip::Silence("MoneyEarn", 0.5f));
    EXPECT_EQ(library.Find("bg"), first);
    // Replacing changes what the name finds, but whoever holds the earlier clip keeps it intact,
    // as its length shows below.
    const auto second = library.Add(AudioClip::Silence("bg", 2.0f));
    EXPECT_EQ(library.Find("bg"), second);
    EXPECT_FLOAT_EQ(library.Find("bg")->Length(), 2.0f);
    EXPECT_FLOAT_EQ(first->Length(), 1.0f);
    EXPECT_EQ(library.All().size(), 2u);
    EXPECT_EQ(library.Find("moneyearn"), nullptr);  // names are exact
}

}  // namespace
