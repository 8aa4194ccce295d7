/*
 * Wires the menu's touch input: the start area raises the InGame state, and the settings buttons
 * open, close and switch what settingsUI points to.
 */
#include "UI/UIs/MenuUI.h"

#include "Managers/EventManager.h"
#include "UI/UIs/SettingsUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"

namespace Tovara {

// Adds its listeners on each call, so it should run once; after a second run one press would
// toggle a setting twice and leave it as it was.
void MenuUI::Initialize() {
    if (startButtonEventTrigger)
        startButtonEventTrigger->AddListener(Engine::EventTriggerType::PointerDown, [] { PlayButton_OnClick(); });
    if (settingsButton) settingsButton->onClick.AddListener([this] { EnableSettingsPanel(); });
    if (!settingsUI) return;
    for (Engine::Button* close : settingsUI->closeButtons)
        if (close) close->onClick.AddListener([this] { DisableSettingsPanel(); });
    // The listeners below refer to the panel itself, not to a local, so the panel has to outlive
    // them.
    SettingsUI& settings = *settingsUI;
    if (settings.vibrationButton) settings.vibrationButton->onClick.AddListener([&settings] { settings.ToggleVibration(); });
    if (settings.sfxButton) settings.sfxButton->onClick.AddListener([&settings] { settings.ToggleSfx(); });
    if (settings.musicButton) settings.musicButton->onClick.AddListener([&settings] { settings.ToggleMusic(); });
    settings.Initialize();
}

void MenuUI::PlayButton_OnClick() {
    if (EventManager::OnGameStateChanged.Count() > 0) EventManager::OnGameStateChanged.Raise(GameState::InGame);
}

void MenuUI::EnableSettingsPanel() {
    if (settingsUI) settingsUI->OnShow();
}

void MenuUI::DisableSettingsPanel() {
    if (settingsUI) settingsUI->OnHide();
}

}  // namespace Tovara
