/*
 * Simulates playback without producing sound. Voices sit in a vector and are found by a linear
 * search on their id; Update moves their clocks and removes the finished ones. Setters given an id
 * that is gone do nothing, and queries answer false, zero or null, so callers may hold an id after
 * its voice has ended.
 */
#include "engine/audio/NullMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

NullMixer::NullMixer() { voices.reserve(64); }

VoiceId NullMixer::PlayVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) {
    if (!clip) return kNoVoice;
    // For a 2 s clip a start of 5 becomes 2, so a non-looping voice begins at its very end.
    const double start = std::clamp(static_cast<double>(settings.startTime), 0.0, clip->LengthSeconds());
    voices.push_back(Voice{nextId, clip, settings, start, false});
    return nextId++;
}

void NullMixer::StopVoice(VoiceId voice) {
    std::erase_if(voices, [&](const Voice& v) { return v.id == voice; });
}

void NullMixer::StopAll() { voices.clear(); }

void NullMixer::SetVoicePaused(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice)) v->paused = paused;
}
void NullMixer::SetVoiceVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->settings.volume = volume;
}
void NullMixer::SetVoicePitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) v->settings.pitch = pitch;
}
void NullMixer::SetVoiceLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) v->settings.loop = loop;
}
void NullMixer::SetVoiceTime(VoiceId voice, float seconds) {
    if (Voice* v = Find(voice)) v->time = std::clamp(static_cast<double>(seconds), 0.0, v->clip->LengthSeconds());
}

bool NullMixer::VoiceExists(VoiceId voice) const { return Find(voice) != nullptr; }

bool NullMixer::IsVoicePlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && !v->paused;
}

float NullMixer::VoiceTime(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? static_cast<float>(v->time) : 0.0f;
}

float NullMixer::VoiceVolume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->settings.volume : 0.0f;
}

const AudioClip* NullMixer::VoiceClip(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->clip.get() : nullptr;
}

int NullMixer::PlayingVoiceCount() const {
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.paused; }));
}

void NullMixer::Update(float realDeltaTime) {
    for (Voice& v : voices) {
        if (v.paused) continue;
        const double length = v.clip->LengthSeconds();
        // A negative pitch counts as 0, so time stands still instead of running back. At pitch 2,
        // a 0.5 s frame adds 1 s.
        v.time += static_cast<double>(realDeltaTime) * std::max(v.settings.pitch, 0.0f);
        // On a 3 s clip, 3.5 wraps to 0.5. Zero length is left out because fmod by zero gives NaN.
        if (v.settings.loop && length > 0) v.time = std::fmod(v.time, length);
    }
    // A voice that reached the end of a clip it does not loop is over.
    std::erase_if(voices, [](const Voice& v) {
        // A looping voice ends only when its clip has no length. Paused voices stay, even at their
        // end.
        return !v.paused && (v.settings.loop ? v.clip->LengthSeconds() <= 0 : v.time >= v.clip->LengthSeconds());
    });
}

}  // namespace Engine
