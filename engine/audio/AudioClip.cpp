/*
 * Builds clips whose channel count and rate are checked and whose samples end on a whole frame.
 * Float input and silence both end in the 16-bit constructor, so the checks sit in one place.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

std::vector<std::int16_t> Quantized(const std::vector<float>& pcm) {
    std::vector<std::int16_t> converted(pcm.size());
    std::transform(pcm.begin(), pcm.end(), converted.begin(), [](float s) { return AudioClip::ToInt16(s); });
    return converted;
}

}  // namespace

std::int16_t AudioClip::ToInt16(float sample) {
    // Clamp would let NaN through, and casting it to an integer is undefined.
    if (std::isnan(sample)) return 0;
    const float steps = std::round(sample * 32768.0f);
    // 1.0 becomes 32768 steps and is cut to 32767, while -1.0 fits exactly.
    return static_cast<std::int16_t>(std::clamp(steps, -32768.0f, 32767.0f));
}

AudioClip::AudioClip(std::string clipName, std::vector<std::int16_t> pcm, int channelCount, int rate)
    : name(std::move(clipName)), samples(std::move(pcm)), channels(channelCount), sampleRate(rate) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("audio clip \"" + name + "\": channels must be 1 or 2");
    if (sampleRate <= 0) throw std::invalid_argument("audio clip \"" + name + "\": sample rate must be positive");
    // The checks above rule out a modulo by zero. Five stereo samples become four.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
}

AudioClip::AudioClip(std::string clipName, const std::vector<float>& pcm, int channelCount, int rate)
    : AudioClip(std::move(clipName), Quantized(pcm), channelCount, rate) {}

AudioClip AudioClip::Silence(std::string name, float seconds, int channels, int sampleRate) {
    // Adding 0.5 rounds to the nearest frame.
    const auto frames = static_cast<std::size_t>(seconds > 0.0f ? seconds * static_cast<float>(sampleRate) + 0.5f : 0.0f);
    return AudioClip(std::move(name),
                     std::vector<std::int16_t>(frames * static_cast<std::size_t>(channels > 0 ? channels : 1)), channels,
                     sampleRate);
}

}  // namespace Engine
