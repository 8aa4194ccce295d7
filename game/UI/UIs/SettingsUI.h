#pragma once
// The settings panel: three switches (vibration, music, sound effects) whose
// icons show the current setting. The settings button opens and closes it:
// each press activates the panel and flips whether it is open; opening
// unfolds its mask over half a second and makes the switches touchable,
// closing folds it at once. A close button only deactivates it.
#include <vector>

#include "UI/Sprites.h"
#include "UI/UIBase.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Tovara {

class SettingsUI : public UIBase {
public:
    static constexpr float kUnfoldDuration = 0.5f;
    static constexpr float kPunch = 0.4f;
    static constexpr float kPunchDuration = 0.2f;

    // Authored.
    Sprites spriteList;  // the icons, by the names of Constants::Data
    Engine::Image* vibrationToggleButtonImage = nullptr;
    Engine::Image* sfxToggleButtonImage = nullptr;
    Engine::Image* musicToggleButtonImage = nullptr;
    Engine::Image* bgMask = nullptr;  // filled image: the panel's background, unfolded by its fill
    bool isEnabled = false;           // whether the panel is open
    Engine::Button* vibrationButton = nullptr;
    Engine::Button* sfxButton = nullptr;
    Engine::Button* musicButton = nullptr;
    std::vector<Engine::Button*> closeButtons;

    void Initialize();
    void OnShow() override;

    void Animate();
    void SetVibrationButton();
    void SetMusicButton();
    void SetSfxButton();
    void ToggleVibration();
    void ToggleMusic();
    void ToggleSfx();

private:
    void SetTouchable(bool touchable);
    void SetIcon(Engine::Image* icon, bool on, const char* onName, const char* offName);
    void Punch(Engine::Image* icon);
    void RefreshIcons();
};

}  // namespace Tovara
