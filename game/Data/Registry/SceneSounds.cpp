/*
 * Turns authored sound entries into one World's sound table by looking up each clip by name in
 * that World's clip library.
 */
#include "Data/Registry/SceneSounds.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/World.h"

namespace Tovara::Registry {

const Sounds& SceneSounds::Resolve(const std::vector<AuthoredAudio>& entries) {
    const auto& library = world.System<Engine::AudioClipLibrary>();
    sounds.audios.clear();
    sounds.audios.reserve(entries.size());
    std::string silent;
    for (const AuthoredAudio& entry : entries) {
        std::shared_ptr<const Engine::AudioClip> clip = library.Find(entry.clip);
        if (!clip) silent += (silent.empty() ? "" : ", ") + entry.soundName;
        // A missing clip still gets an entry, with a null clip, so the table keeps the size and
        // order of `entries`.
        sounds.audios.push_back({std::move(clip), entry.soundName, entry.soundType});
    }
    if (!silent.empty()) world.GetLog().Write("Sounds without a clip stay silent: " + silent);
    return sounds;
}

}  // namespace Tovara::Registry
