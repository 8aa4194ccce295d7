/*
 * Scales each frame of interleaved samples by one shared gain, carried from call to call, so
 * blocks must be given in playing order.
 */
#include "platform/sdl/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float kReleaseSeconds = 0.08f;
constexpr float kFullScale = 32768.0f;  // as a 16-bit sample is read: its value / 32768
}  // namespace

PeakLimiter::PeakLimiter(int sampleRate, int channelCount)
    : channels(std::max(channelCount, 1)),
      release(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))))) {}

void PeakLimiter::Process(std::span<const float> mixed, std::span<std::int16_t> out) {
    const std::size_t count = std::min(mixed.size(), out.size());
    const auto step = static_cast<std::size_t>(channels);
    for (std::size_t frame = 0; frame < count; frame += step) {
        const std::size_t end = std::min(frame + step, count);
        float peak = 0.0f;
        for (std::size_t i = frame; i < end; ++i) peak = std::max(peak, std::abs(mixed[i]));
        // Recovery comes before the peak test, so the raised gain is still checked against this
        // frame. A peak of 1.94 gives a gain of 0.5.
        gain += (1.0f - gain) * release;
        if (peak * gain > kCeiling) gain = kCeiling / peak;
        for (std::size_t i = frame; i < end; ++i) {
            // The clamp catches float rounding; 0.97 * 32768 rounds to 31785, which fits 16 bits.
            const float sample = std::clamp(mixed[i] * gain, -kCeiling, kCeiling);
            out[i] = static_cast<std::int16_t>(std::lround(sample * kFullScale));
        }
    }
}

}  // namespace Engine
