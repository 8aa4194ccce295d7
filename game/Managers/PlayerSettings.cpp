/*
 * Keeps three on/off flags in memory and mirrors each one as 1 or 0 in the data manager. A toggle
 * flips its flag first and stores the new value after that; the music flag is also turned into a
 * volume for the audio manager. Loading and storing go through GameManager::Instance, so it must
 * be set before Initialize runs.
 */
#include "Managers/PlayerSettings.h"

#include "Managers/AudioManager.h"
#include "Managers/DataManager.h"
#include "Managers/GameManager.h"
#include "Util/Constants.h"

namespace Tovara {

using Constants::SettingsData;

bool PlayerSettings::Load(const char* key) const {
    // Any stored value other than 1 reads as off.
    return GameManager::Instance->DataManager().GetData(key, 1) == 1;
}

void PlayerSettings::Store(const char* key, bool on) const {
    GameManager::Instance->DataManager().SetData(key, on ? 1 : 0);
}

void PlayerSettings::ApplyMusicVolume() const {
    GameManager::Instance->AudioManager().SetMusicVolume(musicEnabled ? 1.0f : 0.0f);
}

void PlayerSettings::Initialize() {
    vibrationsEnabled = Load(SettingsData::VibrationsEnabledPref);
    musicEnabled = Load(SettingsData::MusicEnabledPref);
    sfxEnabled = Load(SettingsData::SfxEnabledPref);
    // Loading the flag changes no sound by itself; without this call a saved "off" would not reach
    // the audio manager until the next toggle.
    ApplyMusicVolume();
}

void PlayerSettings::ToggleVibration() {
    vibrationsEnabled = !vibrationsEnabled;
    Store(SettingsData::VibrationsEnabledPref, vibrationsEnabled);
}

void PlayerSettings::ToggleMusic() {
    musicEnabled = !musicEnabled;
    Store(SettingsData::MusicEnabledPref, musicEnabled);
    ApplyMusicVolume();
}

void PlayerSettings::ToggleSfx() {
    sfxEnabled = !sfxEnabled;
    Store(SettingsData::SfxEnabledPref, sfxEnabled);
}

}  // namespace Tovara
