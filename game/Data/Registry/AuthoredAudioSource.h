#pragma once
// The audio source as content writes it: its clip by name (found in the
// World's clip library when the copy is created) and its settings, handed to
// the engine's source.
#include <string>

#include "engine/audio/AudioSource.h"

namespace Tovara::Registry {

class AuthoredAudioSource : public Engine::AudioSource {
public:
    std::string clipName;  // empty: no clip of its own (the audio manager gives one)
    float authoredVolume = 1.0f;
    float authoredPitch = 1.0f;
    bool authoredLoop = false;
    bool authoredMute = false;

protected:
    void Awake() override;
};

}  // namespace Tovara::Registry
