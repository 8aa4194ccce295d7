#pragma once
// Shows the screen that belongs to the current game state and hides the
// others; it is the last subscriber of the state event, and waits one second
// before the win and fail screens. It holds the screens for everyone else.
#include <vector>

#include "Managers/GameState.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace Engine {
class Canvas;
class Transform;
}  // namespace Engine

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

    // Switched by game state, in this order: the menu, in-game, win and fail
    // screens. The currency bar stays up in every state; the upgrade screen and
    // the tutorial are shown and hidden by their own flows.
    std::vector<UIBase*> stateUis;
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
    // Hides `hideThis` and shows the upgrade screen (from the win and fail screens).
    void EnableUpgradeUI(UIBase& hideThis);

    // Fills every screen reference still empty from the screens under `root`
    // (the copy of the screens' content): the canvas, each screen, and the
    // state screens menu, in-game, win and fail in that order. Runs before
    // start-up, like authored references would be set.
    void AdoptScreens(Engine::Transform& root);

private:
    Engine::Routine ChangeStateUIRoutine(GameState state, float delay);
    void Change(GameState state);

    // The wait before a result screen; a later state change (a restart, the
    // next day) supersedes it, so no result screen comes up over a new day.
    Engine::RoutineHandle resultScreenWait;
};

}  // namespace Tovara
