#pragma once
// Shows the screen that belongs to the current game state and hides the
// others; it is the last subscriber of the state event, and waits one second
// before the win and fail screens. It holds the screens for everyone else.
#include <vector>

#include "Managers/GameState.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Canvas;
}

namespace Tovara {

class UIBase;
class MenuUI;
class InGameUI;
class WinUI;
class FailUI;
class EconomyUI;
class UpgradeUI;
class TutorialUI;

class UIManager : public Engine::Component {
public:
    static constexpr float kResultScreenDelay = 1.0f;

    std::vector<UIBase*> stateUis;  // switched by game state, in this order
    MenuUI* menuUI = nullptr;
    InGameUI* inGameUI = nullptr;
    WinUI* winUI = nullptr;
    FailUI* failUI = nullptr;
    EconomyUI* economyUI = nullptr;
    UpgradeUI* upgradeUI = nullptr;
    TutorialUI* tutorialUI = nullptr;
    Engine::Canvas* canvas = nullptr;

    void Initialize();
    void ChangeStateUI(GameState state);
    void EnableUpgradeUI(UIBase& hideThis);

private:
    Engine::Routine ChangeStateUIRoutine(GameState state, float delay);
    void Change(GameState state);
};

}  // namespace Tovara
