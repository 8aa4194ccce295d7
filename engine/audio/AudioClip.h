#pragma once
// A sound in memory: interleaved 16-bit PCM, mono or stereo, at a sample
// rate. Clips are made by game code (synthesised) and shared, never changed,
// by the sources and voices that play them. Sixteen bits are what the sound
// device plays anyway, and half the memory of floats.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    // One step of the 16-bit samples, as a fraction of full scale.
    static constexpr float kStep = 1.0f / 32768.0f;

    // Samples from -1 to 1 are kept to the nearest step; what lies beyond
    // is clipped to the ends. Throws std::invalid_argument unless channels
    // is 1 or 2 and sampleRate is positive. A trailing partial frame is
    // dropped.
    AudioClip(std::string name, const std::vector<float>& samples, int channels, int sampleRate);
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);
    static AudioClip Silence(std::string name, float seconds, int channels = 1, int sampleRate = 44100);

    // The nearest 16-bit sample to a float one, clipped to the range.
    static std::int16_t ToInt16(float sample);

    const std::string& Name() const { return name; }
    const std::vector<std::int16_t>& Samples() const { return samples; }
    // Sample `index` from -1 to 1.
    float Sample(std::size_t index) const { return static_cast<float>(samples[index]) * kStep; }
    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    std::size_t FrameCount() const { return samples.size() / static_cast<std::size_t>(channels); }
    // Seconds.
    float Length() const { return static_cast<float>(LengthSeconds()); }
    double LengthSeconds() const { return static_cast<double>(FrameCount()) / sampleRate; }

private:
    std::string name;
    std::vector<std::int16_t> samples;
    int channels;
    int sampleRate;
};

}  // namespace Engine
