#pragma once
// A sound in memory: interleaved PCM samples from -1 to 1, mono or stereo, at
// a sample rate. Clips are made by game code (synthesised) and shared, never
// changed, by the sources and voices that play them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    // Throws std::invalid_argument unless channels is 1 or 2 and sampleRate is
    // positive. A trailing partial frame is dropped.
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);
    static AudioClip FromInt16(std::string name, const std::vector<std::int16_t>& samples, int channels,
                               int sampleRate);
    static AudioClip Silence(std::string name, float seconds, int channels = 1, int sampleRate = 44100);

    const std::string& Name() const { return name; }
    const std::vector<float>& Samples() const { return samples; }
    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    std::size_t FrameCount() const { return samples.size() / static_cast<std::size_t>(channels); }
    // Seconds.
    float Length() const { return static_cast<float>(LengthSeconds()); }
    double LengthSeconds() const { return static_cast<double>(FrameCount()) / sampleRate; }

private:
    std::string name;
    std::vector<float> samples;
    int channels;
    int sampleRate;
};

}  // namespace Engine
