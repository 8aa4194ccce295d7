/*
 * Applies the authored clip and settings once the engine's source has awoken. A clip name that is
 * not found skips only the clip; volume, pitch, loop and mute are still set.
 */
#include "Data/Registry/AuthoredAudioSource.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/World.h"

namespace Tovara::Registry {

void AuthoredAudioSource::Awake() {
    AudioSource::Awake();
    if (!clipName.empty())
        if (auto clip = GetWorld().System<Engine::AudioClipLibrary>().Find(clipName)) SetClip(std::move(clip));
    SetVolume(authoredVolume);
    SetPitch(authoredPitch);
    SetLoop(authoredLoop);
    SetMute(authoredMute);
}

}  // namespace Tovara::Registry
