#pragma once
// Sound through SDL2_mixer. The voices' play state (existence, time, loops,
// pauses) is kept exactly as the engine's NullMixer keeps it, from the frame
// times the World gives; the sound device only mirrors that state on its
// channels. So with no device (SDL_AUDIODRIVER=dummy, no sound card, an open
// that fails) nothing changes for the game but the silence, and with one the
// game sees the same state it sees headless.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullMixer.h"

namespace Engine {

class SdlMixer : public AudioMixer {
public:
    SdlMixer();
    ~SdlMixer() override;

    // Opens the sound device; false (and silence from then on) if there is
    // none. Voices already playing start sounding at their current time.
    bool OpenDevice(std::string& message);
    void CloseDevice();
    bool HasDevice() const;
    // Holds every channel while the window is in the background.
    void SetDevicePaused(bool paused);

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

    const NullMixer& State() const { return state; }
    // Channels sounding now (0 without a device).
    int SoundingChannels() const;

    // Writes to `path` a line for each voice started on the device: the
    // output frame its sound begins at (counted from the device's first
    // frame) and the clip's name, after a first line with the device's rate,
    // channels and sample bits. For checking a recording of the output
    // against what the game played. False if the file cannot be written.
    bool SetStartLog(const std::string& path);

private:
    struct Device;
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        bool loop;
    };
    // Brings the device's channels in line with the state.
    void Mirror();
    Voice* Find(VoiceId voice);
    void LogDevice();
    void LogStart(std::uint64_t mixedBefore, const AudioClip& clip);

    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    NullMixer state;
    std::vector<Voice> voices;  // live voices, in the order they started
    std::unique_ptr<Device> device;
    std::unique_ptr<std::FILE, CloseFile> startLog;
};

}  // namespace Engine
