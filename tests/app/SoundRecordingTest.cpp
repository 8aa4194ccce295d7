// The sound a player hears, recorded: the real game in an offscreen window
// plays a stretch of a bot's day into SDL's disk audio driver, and writes
// when each sound started on the device. With the music switched off the
// recording holds nothing but the effects, so each logged start must find
// its own clip in the recording there, loud enough to hear, and together the
// clips must account for everything recorded. With the effects switched off
// too the recording is silent.
#include <gtest/gtest.h>


#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "RunTovara.h"

#if defined(TOVARA_HAS_WINDOW) && defined(TOVARA_HAS_SOUND_SYNTH)
#include <SDL.h>

#include "platform/sdl/SoundSynth.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

// Long enough for the bot to start its day and throw, land and serve plates.
constexpr int kFrames = 220;
// A sound starts with the device's next buffer after the game asked for it;
// the mixer asks SDL for buffers of this many frames.
constexpr std::int64_t kBufferFrames = 1024;

struct Start {
    std::int64_t frame;
    std::string clip;
};

struct Recording {
    int rate = 0, channels = 0, bits = 0;
    std::vector<Start> starts;
    std::vector<float> samples;  // interleaved, -1 to 1
    std::string output;
};

class SoundRecording : public testing::Test {
protected:
    // A bot's run with the music off, and the effects as `effects` says.
    Recording Record(const std::string& name, bool effects) const {
        const fs::path data = base / name;
        fs::create_directories(data);
        std::ofstream(data / "prefs.json") << "{\"format\": 1, \"values\": {\"musicEnabled\": {\"int\": 0}, "
                                           << "\"sfxEnabled\": {\"int\": " << (effects ? 1 : 0) << "}}}\n";
        const fs::path raw = base / (name + ".raw"), log = base / (name + ".log");
        const std::string environment = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + raw.string() +
                                        " TOVARA_SOUND_LOG=" + log.string() +
                                        " LP_NUM_THREADS=1 LSAN_OPTIONS=leak_check_at_exit=0 ";
        Recording recording;
        int code = 0;
        std::tie(code, recording.output) = AppTest::RunTovara(
            "--autoplay --seed 3 --frames " + std::to_string(kFrames) + " --data-dir " + data.string(), environment);
        EXPECT_EQ(code, 0) << recording.output;

        std::ifstream logIn(log);
        logIn >> recording.rate >> recording.channels >> recording.bits;
        for (Start start; logIn >> start.frame >> start.clip;) recording.starts.push_back(start);

        std::ifstream rawIn(raw, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(rawIn), {});
        recording.samples.resize(bytes.size() / sizeof(std::int16_t));
        for (std::size_t i = 0; i < recording.samples.size(); ++i) {
            std::int16_t sample;
            std::memcpy(&sample, bytes.data() + i * sizeof sample, sizeof sample);
            recording.samples[i] = sample / 32768.0f;
        }
        return recording;
    }

    const TestSupport::TemporaryFolder temporary{"sound"};
    const fs::path& base = temporary.Path();
};

// The clip as the device plays it: converted by SDL to the device's format,
// exactly as the mixer converts it.
std::vector<float> DeviceClip(const std::string& name, int rate, int channels) {
    const auto clip = Engine::SoundSynth::Make(name);
    if (!clip) return {};
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()), clip->SampleRate(), AUDIO_S16SYS,
                          static_cast<Uint8>(channels), rate) < 0)
        return {};
    const std::size_t inBytes = clip->Samples().size() * sizeof(std::int16_t);
    std::vector<Uint8> buffer(inBytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), clip->Samples().data(), inBytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(inBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return {};
    const std::size_t outBytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : inBytes;
    std::vector<float> samples(outBytes / sizeof(std::int16_t));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::int16_t sample;
        std::memcpy(&sample, buffer.data() + i * sizeof sample, sizeof sample);
        samples[i] = sample / 32768.0f;
    }
    return samples;
}

double Energy(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return sum;
}

// How loud `clip` sounds in `residual` from `offset` on: the least-squares
// gain of the clip there.
double GainAt(const std::vector<float>& residual, const std::vector<float>& clip, std::size_t offset) {
    double along = 0.0, self = 0.0;
    for (std::size_t i = 0; i < clip.size() && offset + i < residual.size(); ++i) {
        along += static_cast<double>(residual[offset + i]) * clip[i];
        self += static_cast<double>(clip[i]) * clip[i];
    }
    return self > 0.0 ? along / self : 0.0;
}

void Add(std::vector<float>& residual, const std::vector<float>& clip, std::size_t offset, double gain) {
    for (std::size_t i = 0; i < clip.size() && offset + i < residual.size(); ++i)
        residual[offset + i] += static_cast<float>(gain * clip[i]);
}

TEST_F(SoundRecording, EveryEffectSoundsWhenItStartsAndTheEffectsSwitchSilencesThem) {
    auto withEffects = std::async(std::launch::async, [&] { return Record("effects", true); });
    auto withoutEffects = std::async(std::launch::async, [&] { return Record("silent", false); });
    const Recording heard = withEffects.get();
    const Recording silent = withoutEffects.get();

    // What the mixer opens: 16-bit stereo at 44.1 kHz.
    ASSERT_EQ(heard.rate, 44100) << heard.output;
    ASSERT_EQ(heard.channels, 2);
    ASSERT_EQ(heard.bits, 16);
    const auto channels = static_cast<std::size_t>(heard.channels);

    // A stretch of a day has a button press, throws, landings and bites
    // (the first payment comes only some 6 s in: too long to wait for here).
    std::map<std::string, int> kinds;
    for (const Start& start : heard.starts) ++kinds[start.clip];
    for (const char* kind : {"Click", "Throw", "Land", "Eat"}) EXPECT_GT(kinds[kind], 0) << kind;

    // Nothing sounds before the first start.
    ASSERT_FALSE(heard.starts.empty());
    const auto firstSample = static_cast<std::size_t>(heard.starts.front().frame) * channels;
    ASSERT_LT(firstSample, heard.samples.size());
    EXPECT_TRUE(std::all_of(heard.samples.begin(), heard.samples.begin() + static_cast<std::ptrdiff_t>(firstSample),
                            [](float s) { return s == 0.0f; }));

    // Each start's clip is found where it started, at the start logged or
    // one buffer later, and taken out of the recording; what is left after
    // every start is (near) silence.
    std::vector<float> residual = heard.samples;
    std::map<std::string, std::vector<float>> clips;
    struct Found {
        std::size_t offset;
        double gain;
    };
    std::vector<Found> found;
    for (const Start& start : heard.starts) {
        auto [it, added] = clips.try_emplace(start.clip);
        if (added) it->second = DeviceClip(start.clip, heard.rate, heard.channels);
        const std::vector<float>& clip = it->second;
        ASSERT_FALSE(clip.empty()) << start.clip;
        Found best{0, 0.0};
        for (std::int64_t frame = start.frame; frame <= start.frame + kBufferFrames; ++frame) {
            const auto offset = static_cast<std::size_t>(frame) * channels;
            const double gain = GainAt(residual, clip, offset);
            if (gain > best.gain) best = {offset, gain};
        }
        Add(residual, clip, best.offset, -best.gain);
        found.push_back(best);
    }
    // A second pass with the others taken out: overlapping sounds no longer
    // pull on each other's gains.
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::vector<float>& clip = clips[heard.starts[i].clip];
        Add(residual, clip, found[i].offset, found[i].gain);
        found[i].gain = GainAt(residual, clip, found[i].offset);
        Add(residual, clip, found[i].offset, -found[i].gain);
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Start& start = heard.starts[i];
        // Heard at about its own loudness (a clip at the wrong time still
        // matches itself up to a quarter), within the buffer it was started for.
        EXPECT_GT(found[i].gain, 0.5) << start.clip << " started at frame " << start.frame;
        EXPECT_LT(found[i].gain, 1.05) << start.clip << " started at frame " << start.frame;
        const auto delay = static_cast<std::int64_t>(found[i].offset / channels) - start.frame;
        EXPECT_TRUE(delay == 0 || delay == kBufferFrames)
            << start.clip << " started at frame " << start.frame << " sounded " << delay << " frames later";
    }
    EXPECT_LT(Energy(residual), 0.01 * Energy(heard.samples));

    // The effects switch leaves the recording silent.
    EXPECT_TRUE(silent.starts.empty());
    EXPECT_GT(silent.samples.size(), static_cast<std::size_t>(44100));
    EXPECT_TRUE(std::all_of(silent.samples.begin(), silent.samples.end(), [](float s) { return s == 0.0f; }));
}

}  // namespace

#endif
