#pragma once
// The last step of the mix: the voices' sum, in floats where 1 is full
// scale, turned into 16-bit samples that never reach full scale. Below the
// ceiling a sample passes unchanged; a frame whose peak would pass it turns
// the gain down at once, just enough, and the gain comes back smoothly
// (about 80 ms) once the peaks have gone. So overlapping sounds never clip,
// and a single sound, or a quiet one, is not made quieter.
#include <cstdint>
#include <span>

namespace Engine {

class PeakLimiter {
public:
    // The loudest sample written, as a share of full scale.
    static constexpr float kCeiling = 0.97f;

    PeakLimiter(int sampleRate, int channels);

    // `mixed` and `out` hold the same number of interleaved samples.
    void Process(std::span<const float> mixed, std::span<std::int16_t> out);
    float Gain() const { return gain; }

private:
    int channels;
    float release;  // share of the way back to a gain of 1 covered per frame
    float gain = 1.0f;
};

}  // namespace Engine
