/*
 * Keeps shared clips in a vector searched linearly by name. Add turns null away and replaces a
 * clip of the same name in its place, so names stay unique and Find can dereference every entry.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <algorithm>
#include <utility>

namespace Engine {

AudioClipLibrary::AudioClipLibrary(World&) { clips.reserve(32); }

std::shared_ptr<const AudioClip> AudioClipLibrary::Add(AudioClip clip) {
    return Add(std::make_shared<const AudioClip>(std::move(clip)));
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return nullptr;
    auto it = std::find_if(clips.begin(), clips.end(), [&](const auto& c) { return c->Name() == clip->Name(); });
    if (it != clips.end()) *it = clip;
    else clips.push_back(clip);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(std::string_view name) const {
    for (const auto& clip : clips)
        if (clip->Name() == name) return clip;
    return nullptr;
}

}  // namespace Engine
