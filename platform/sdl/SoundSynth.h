#pragma once
// The game's music and sound effects, synthesised in code at start-up:
// additive tones and filtered noise under short envelopes, mono at 22.05 kHz.
// The same call always gives the same samples. The names are listed in
// README.md; AddTo puts every clip into a World's AudioClipLibrary.
#include <optional>
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Engine {

class AudioClipLibrary;

class SoundSynth {
public:
    static constexpr int kSampleRate = 22050;

    static std::span<const std::string_view> Names();
    // The clip of that name; nothing for an unknown name.
    static std::optional<AudioClip> Make(std::string_view name);
    // Makes every clip and adds it to the library under its name.
    static void AddTo(AudioClipLibrary& library);
};

}  // namespace Engine
