/*
 * Looks a name up in sounds and starts the matching clip, the entry's sound type deciding between
 * the music source and the effect sources. Initialize starts the background music and subscribes
 * to control presses, which come back through Play as clicks, and OnDestroy ends that
 * subscription. A missing list, an unknown name or a null source makes no sound and raises no
 * error.
 */
#include "Managers/AudioManager.h"

#include "Managers/GameManager.h"
#include "Managers/PlayerSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace Tovara {

void AudioManager::Initialize() {
    Play(BackgroundMusic);
    GetWorld().System<Engine::EventSystem>().onControlPressed.Subscribe(this, &AudioManager::OnControlPressed);
}

void AudioManager::OnDestroy() {
    GetWorld().System<Engine::EventSystem>().onControlPressed.Unsubscribe(this, &AudioManager::OnControlPressed);
}

void AudioManager::OnControlPressed() { Play(ClickSound); }

const Audio* AudioManager::Find(std::string_view soundName) const {
    if (!sounds) return nullptr;
    for (const Audio& audio : sounds->audios)
        if (audio.soundName == soundName) return &audio;
    return nullptr;
}

void AudioManager::Play(std::string_view soundName) {
    const Audio* audio = Find(soundName);
    if (!audio) return;
    if (audio->soundType == SoundType::Music) {
        if (!musicSource) return;
        musicSource->SetClip(audio->clip);
        musicSource->Play();
        return;
    }
    // Read at each effect, so GameManager::Instance must be set before the first one; music
    // returns above without needing it.
    if (!GameManager::Instance->PlayerSettings().SfxEnabled()) return;
    // When no source is free the effect is dropped, not queued: with two sources both playing, a
    // third sound is lost.
    for (Engine::AudioSource* source : sfxSources) {
        if (source && !source->IsPlaying()) {
            source->SetClip(audio->clip);
            source->Play();
            return;
        }
    }
}

void AudioManager::SetMusicVolume(float volume) {
    if (musicSource) musicSource->SetVolume(volume);
}

float AudioManager::MusicVolume() const { return musicSource ? musicSource->Volume() : 0.0f; }

}  // namespace Tovara
