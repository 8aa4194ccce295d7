#pragma once
// The settings panel: three switches (vibration, music, sound effects) whose
// icons show the current setting. The settings button opens and closes it:
// each press activates the panel and flips whether it is open; opening
// unfolds its mask over half a second and makes the switches touchable,
// closing folds it at once. A close button closes it, folded, so that the
// next press of the settings button opens it again. Each switch's label
// works as its icon does: a press on it toggles the setting, and it is
// dimmed while the setting is off.
#include <vector>

#include "UI/Sprites.h"
#include "UI/UIBase.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Tovara {

class SettingsUI : public UIBase {
public:
    static constexpr float kUnfoldDuration = 0.5f;
    static constexpr float kPunch = 0.4f;
    static constexpr float kPunchDuration = 0.2f;
    static constexpr float kOffLabelAlpha = 0.45f;  // a label's opacity while its setting is off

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
    // The labels beside the icons (optional).
    Engine::Text* vibrationLabel = nullptr;
    Engine::Text* musicLabel = nullptr;
    Engine::Text* sfxLabel = nullptr;

    void Initialize();
    void OnShow() override;
    void OnHide() override;

    void Animate();
    void SetVibrationButton();
    void SetMusicButton();
    void SetSfxButton();
    void ToggleVibration();
    void ToggleMusic();
    void ToggleSfx();

private:
    void SetTouchable(bool touchable);
    void SetIcon(Engine::Image* icon, Engine::Text* label, bool on, const char* onName, const char* offName);
    void Punch(Engine::Image* icon);
    void RefreshIcons();
};

}  // namespace Tovara
