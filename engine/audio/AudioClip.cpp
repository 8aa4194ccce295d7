#include "engine/audio/AudioClip.h"

#include <stdexcept>
#include <utility>

namespace Engine {

AudioClip::AudioClip(std::string clipName, std::vector<float> pcm, int channelCount, int rate)
    : name(std::move(clipName)), samples(std::move(pcm)), channels(channelCount), sampleRate(rate) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("audio clip \"" + name + "\": channels must be 1 or 2");
    if (sampleRate <= 0) throw std::invalid_argument("audio clip \"" + name + "\": sample rate must be positive");
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
}

AudioClip AudioClip::FromInt16(std::string name, const std::vector<std::int16_t>& pcm, int channels, int sampleRate) {
    std::vector<float> converted;
    converted.reserve(pcm.size());
    for (std::int16_t s : pcm) converted.push_back(static_cast<float>(s) / 32768.0f);
    return AudioClip(std::move(name), std::move(converted), channels, sampleRate);
}

AudioClip AudioClip::Silence(std::string name, float seconds, int channels, int sampleRate) {
    const auto frames = static_cast<std::size_t>(seconds > 0.0f ? seconds * static_cast<float>(sampleRate) + 0.5f : 0.0f);
    return AudioClip(std::move(name), std::vector<float>(frames * static_cast<std::size_t>(channels > 0 ? channels : 1)),
                     channels, sampleRate);
}

}  // namespace Engine
