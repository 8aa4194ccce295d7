#pragma once
// The mixer of headless runs: nothing is heard, but every voice keeps its
// state and advances by the frame times it is given, so a clip that does not
// loop ends after its length (divided by its pitch) exactly as it would when
// heard.
#include <algorithm>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace Engine {

class NullMixer : public AudioMixer {
public:
    NullMixer();

    VoiceId PlayVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) override;
    void StopVoice(VoiceId voice) override;
    void StopAll() override;
    void SetVoicePaused(VoiceId voice, bool paused) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetVoicePitch(VoiceId voice, float pitch) override;
    void SetVoiceLoop(VoiceId voice, bool loop) override;
    void SetVoiceTime(VoiceId voice, float seconds) override;
    bool VoiceExists(VoiceId voice) const override;
    bool IsVoicePlaying(VoiceId voice) const override;
    float VoiceTime(VoiceId voice) const override;
    void Update(float realDeltaTime) override;

    // For tests: what a voice would sound like now.
    float VoiceVolume(VoiceId voice) const;
    const AudioClip* VoiceClip(VoiceId voice) const;
    int PlayingVoiceCount() const;

private:
    struct Voice {
        VoiceId id = kNoVoice;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double time = 0;
        bool paused = false;
    };
    template <class Voices>
    static auto* FindIn(Voices& list, VoiceId voice) {
        auto it = std::find_if(list.begin(), list.end(), [&](const Voice& v) { return v.id == voice; });
        return it == list.end() ? nullptr : &*it;
    }
    Voice* Find(VoiceId voice) { return FindIn(voices, voice); }
    const Voice* Find(VoiceId voice) const { return FindIn(voices, voice); }

    std::vector<Voice> voices;  // in the order they started
    VoiceId nextId = 1;
};

}  // namespace Engine
