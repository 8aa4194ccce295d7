#pragma once
// A headless mixer that also writes down every voice started, in order, so
// tests can tell what was heard, how loud, and whether it was a one-shot.
#include <string>
#include <vector>

#include "engine/audio/NullMixer.h"

namespace Engine {

class RecordingMixer : public NullMixer {
public:
    struct PlayRecord {
        std::string clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool oneShot = false;
        VoiceId voice = kNoVoice;
    };

    VoiceId PlayVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) override;

    const std::vector<PlayRecord>& Plays() const { return plays; }
    void Clear() { plays.clear(); }

private:
    std::vector<PlayRecord> plays;
};

}  // namespace Engine
