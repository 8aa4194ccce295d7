#pragma once
// What a sound backend implements: voices that play clips. A voice is one
// playing clip; its id stays unique for the mixer's life, so a stale id is
// simply unknown (calls on it do nothing, queries say "not playing").
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace Engine {

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

struct VoiceSettings {
    float volume = 1.0f;     // 0..1, already including mute
    float pitch = 1.0f;      // playback speed; 1 is normal
    bool loop = false;
    bool oneShot = false;    // fire and forget, started by PlayOneShot
    float startTime = 0.0f;  // seconds into the clip
};

class AudioMixer {
public:
    virtual ~AudioMixer() = default;

    // Starts a voice; kNoVoice if the clip is null.
    virtual VoiceId PlayVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    virtual void SetVoicePaused(VoiceId voice, bool paused) = 0;
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
    virtual void SetVoicePitch(VoiceId voice, float pitch) = 0;
    virtual void SetVoiceLoop(VoiceId voice, bool loop) = 0;
    virtual void SetVoiceTime(VoiceId voice, float seconds) = 0;

    // Started and neither finished nor stopped; a paused voice still exists
    // but is not playing.
    virtual bool VoiceExists(VoiceId voice) const = 0;
    virtual bool IsVoicePlaying(VoiceId voice) const = 0;
    // Seconds into the clip; 0 for an unknown voice.
    virtual float VoiceTime(VoiceId voice) const = 0;

    // Once per frame with the frame's real time; a backend that plays on its
    // own clock may ignore it.
    virtual void Update(float realDeltaTime) = 0;
};

}  // namespace Engine
