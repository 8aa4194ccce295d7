#pragma once
#include "engine/core/Component.h"

namespace Tovara {

// The player's three switches: vibration, music and sound effects. Each is
// read once at start-up and stored at once when toggled.
class PlayerSettings : public Engine::Component {
public:
    bool VibrationsEnabled() const { return vibrationsEnabled; }
    bool MusicEnabled() const { return musicEnabled; }
    bool SfxEnabled() const { return sfxEnabled; }

    void Initialize();
    void ToggleVibration();
    void ToggleMusic();
    void ToggleSfx();

private:
    bool Load(const char* key) const;
    void Store(const char* key, bool on) const;
    void ApplyMusicVolume() const;

    bool vibrationsEnabled = true;
    bool musicEnabled = true;
    bool sfxEnabled = true;
};

}  // namespace Tovara
