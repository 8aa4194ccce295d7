#pragma once
// The menu screen: the day's level waits behind it; a touch on the start area
// starts play at once, on touch-down. Its settings button opens and closes the
// settings panel.
#include "UI/UIBase.h"

namespace Engine {
class Button;
class EventTrigger;
}  // namespace Engine

namespace Tovara {

class SettingsUI;

class MenuUI : public UIBase {
public:
    // Authored.
    SettingsUI* settingsUI = nullptr;
    Engine::EventTrigger* startButtonEventTrigger = nullptr;
    Engine::Button* settingsButton = nullptr;

    void Initialize();
    // Starts play (InGame), if anyone listens to the state event.
    static void PlayButton_OnClick();
    void EnableSettingsPanel();
    void DisableSettingsPanel();
};

}  // namespace Tovara
