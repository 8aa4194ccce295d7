#pragma once
// Plays clips on its object. Play() plays the source's own clip (restarting it
// if it is already playing); PlayOneShot() fires another clip over it at the
// source's volume times a scale. Volume, pitch, loop and mute reach a playing
// sound at once. A muted source keeps playing, silently. Sounds stop when the
// source is disabled or its object deactivated; with playOnAwake the clip
// starts each time the source becomes enabled.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip(std::move(clip)) {}

    bool playOnAwake = true;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
    // A different clip stops the one playing.
    void SetClip(std::shared_ptr<const AudioClip> value);

    float Volume() const { return volume; }
    void SetVolume(float value);  // clamped to 0..1
    float Pitch() const { return pitch; }
    void SetPitch(float value);   // 0 or more
    bool Loop() const { return loop; }
    void SetLoop(bool value);
    bool Mute() const { return mute; }
    void SetMute(bool value);

    // These do nothing while the source is not active and enabled.
    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);

    // Stops the clip and every one-shot; the next Play starts from the beginning.
    void Stop();
    void Pause();
    void UnPause();

    // The clip or a one-shot is playing (a paused source is not).
    bool IsPlaying() const;
    // Seconds into the clip. Set before Play, it is where Play starts.
    float Time() const;
    void SetTime(float seconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId voice = kNoVoice;
        float scale = 1.0f;
    };
    static constexpr std::size_t kTrackedOneShots = 8;

    // The mixer, if this source's voices still belong to it.
    AudioMixer* LiveMixer() const;
    float Loudness(float scale) const { return mute ? 0.0f : volume * scale; }
    void ApplyVolume();
    void ForgetVoices();

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;

    AudioSystem* system = nullptr;
    std::uint32_t generation = 0;
    VoiceId voice = kNoVoice;
    bool paused = false;
    float startTime = 0.0f;
    std::array<OneShot, kTrackedOneShots> oneShots{};
    std::size_t nextOneShot = 0;
};

}  // namespace Engine
