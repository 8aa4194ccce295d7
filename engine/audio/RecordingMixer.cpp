/*
 * Starts each voice through the base mixer, then records its settings and id; a null clip leaves
 * no record.
 */
#include "engine/audio/RecordingMixer.h"

namespace Engine {

VoiceId RecordingMixer::PlayVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) {
    const VoiceId voice = NullMixer::PlayVoice(clip, settings);
    if (clip) plays.push_back({clip->Name(), settings.volume, settings.pitch, settings.loop, settings.oneShot, voice});
    return voice;
}

}  // namespace Engine
