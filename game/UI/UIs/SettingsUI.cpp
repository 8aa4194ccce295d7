/*
 * Shows three on/off settings and flips them. PlayerSettings holds their state, and this panel
 * keeps only whether it is open. Each toggle changes the setting first and then redraws its icon
 * and label from the stored value. Showing and hiding both set isEnabled, pass the state to
 * SetTouchable and let Animate unfold or fold the mask.
 */
#include "UI/UIs/SettingsUI.h"

#include <string>

#include "Managers/GameManager.h"
#include "Managers/PlayerSettings.h"
#include "Util/Constants.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tovara {

using Constants::Data;

namespace {
PlayerSettings& Settings() { return GameManager::Instance->PlayerSettings(); }
}  // namespace

void SettingsUI::Initialize() {
    SetTouchable(isEnabled);
    RefreshIcons();
}

void SettingsUI::OnShow() {
    UIBase::OnShow();
    // Flipped before the calls below, since they work from the new value: shown while already
    // open, the panel stops taking touches and folds.
    isEnabled = !isEnabled;
    SetTouchable(isEnabled);
    RefreshIcons();
    Animate();
}

void SettingsUI::OnHide() {
    UIBase::OnHide();
    // Closed is folded: the settings button's next press opens the panel.
    isEnabled = false;
    SetTouchable(false);
    Animate();
}

void SettingsUI::SetTouchable(bool touchable) {
    for (Engine::Image* icon : {vibrationToggleButtonImage, sfxToggleButtonImage, musicToggleButtonImage})
        if (icon) icon->raycastTarget = touchable;
    for (Engine::Text* label : {vibrationLabel, sfxLabel, musicLabel})
        if (label) label->raycastTarget = touchable;
    // A folded panel is still active; its background must not swallow touches
    // meant for the menu under it.
    if (bgMask) bgMask->raycastTarget = touchable;
}

void SettingsUI::Animate() {
    if (!bgMask) return;
    Engine::Image& mask = *bgMask;
    Engine::TweenManager& tweens = GetWorld().System<Engine::TweenManager>();
    // Needed for closing as well: an unfolding still under way would go on raising the fill after
    // it was set to 0.
    tweens.KillTarget(&mask);
    if (!isEnabled) {
        mask.SetFillAmount(0.0f);
        return;
    }
    // OutBack runs past its end value before settling, so the setter briefly receives fills above
    // 1.
    tweens.To([&mask] { return mask.FillAmount(); }, [&mask](float f) { mask.SetFillAmount(f); }, 1.0f, kUnfoldDuration)
        .SetEase(Engine::Ease::OutBack)
        .SetTarget(&mask);
}

void SettingsUI::RefreshIcons() {
    SetVibrationButton();
    SetMusicButton();
    SetSfxButton();
}

void SettingsUI::SetIcon(Engine::Image* icon, Engine::Text* label, bool on, const char* onName, const char* offName) {
    // Comes before the icon's null check, so a switch without an icon still shows its state on the
    // label.
    if (label) label->SetColor(glm::vec4(1.0f, 1.0f, 1.0f, on ? 1.0f : kOffLabelAlpha));
    if (!icon) return;
    icon->GetTransform().SetLocalScale(glm::vec3(1.0f));
    const char* name = on ? onName : offName;
    // An unknown name leaves the previous picture in place and writes a log line.
    if (const std::string* sprite = spriteList.Find(name)) icon->sprite = *sprite;
    else GetWorld().GetLog().Write(std::string("SettingsUI: no picture named ") + name);
}

void SettingsUI::SetVibrationButton() {
    SetIcon(vibrationToggleButtonImage, vibrationLabel, Settings().VibrationsEnabled(), Data::VibrationsEnabledStr,
            Data::VibrationsDisabledStr);
}

void SettingsUI::SetMusicButton() {
    SetIcon(musicToggleButtonImage, musicLabel, Settings().MusicEnabled(), Data::MusicEnabledStr, Data::MusicDisabledStr);
}

void SettingsUI::SetSfxButton() {
    SetIcon(sfxToggleButtonImage, sfxLabel, Settings().SfxEnabled(), Data::SfxEnabledStr, Data::SfxDisabledStr);
}

void SettingsUI::Punch(Engine::Image* icon) {
    if (!icon) return;
    Engine::Transform& t = icon->GetTransform();
    Engine::TweenManager& tweens = GetWorld().System<Engine::TweenManager>();
    // A punch cut off midway leaves the icon at some in-between scale. Killing it and going back
    // to 1 keeps quick presses from adding up.
    tweens.KillTarget(&t);
    t.SetLocalScale(glm::vec3(1.0f));
    tweens.PunchScale(t, glm::vec3(kPunch), kPunchDuration, 0, 1.0f);
}

void SettingsUI::ToggleVibration() {
    Settings().ToggleVibration();
    Punch(vibrationToggleButtonImage);
    SetVibrationButton();
}

void SettingsUI::ToggleMusic() {
    Settings().ToggleMusic();
    Punch(musicToggleButtonImage);
    SetMusicButton();
}

void SettingsUI::ToggleSfx() {
    Settings().ToggleSfx();
    Punch(sfxToggleButtonImage);
    SetSfxButton();
}

}  // namespace Tovara
