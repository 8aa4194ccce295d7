/*
 * Routes each game state change to the screens in stateUis, showing those whose state matches and
 * hiding the rest. Menu and in-game switch at once, while win and fail go through a delayed
 * routine whose handle is kept so that the next change can stop it. AdoptScreens has to fill the
 * references before Initialize, which passes over null ones.
 */
#include "Managers/UIManager.h"

#include "Managers/EventManager.h"
#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "UI/UIs/EconomyUI.h"
#include "UI/UIs/FailUI.h"
#include "UI/UIs/InGameUI.h"
#include "UI/UIs/MenuUI.h"
#include "UI/UIs/TutorialUI.h"
#include "UI/UIs/UpgradeUI.h"
#include "UI/UIs/WinUI.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace Tovara {

void UIManager::Initialize() {
    if (upgradeUI) upgradeUI->Initialize();
    if (failUI) failUI->Initialize();
    if (menuUI) menuUI->Initialize();
    if (winUI) winUI->Initialize();
    if (economyUI) economyUI->Initialize();
    if (inGameUI) inGameUI->Initialize();
    // Subscribed last, so that no state event reaches a screen through this manager before its
    // Initialize has run.
    EventManager::OnGameStateChanged.Subscribe(this, &UIManager::ChangeStateUI);
}

void UIManager::ChangeStateUI(GameState state) {
    Engine::RoutineScheduler& routines = GetWorld().GetRoutines();
    if (resultScreenWait) routines.Stop(resultScreenWait);
    resultScreenWait = {};
    switch (state) {
        case GameState::Win:
        case GameState::Fail:
            // Until the delay has passed, the screens of the previous state stay as they are.
            resultScreenWait = routines.Start(*this, ChangeStateUIRoutine(state, kResultScreenDelay));
            return;
        case GameState::InGame:
            if (inGameUI) {
                const Tovara::LevelManager& level = GameManager::Instance->LevelManager();
                // The texts are set before Change shows the screen, so it does not appear with the
                // previous day's numbers.
                inGameUI->UpdateCurrentDayText(level.CurrentLevel());
                inGameUI->UpdateTargetDollarText(level.TargetDollar(), 0, 0);
            }
            Change(state);
            return;
        case GameState::Menu: Change(state); return;
    }
}

Engine::Routine UIManager::ChangeStateUIRoutine(GameState state, float delay) {
    co_await Engine::WaitForSeconds{delay};
    Change(state);
}

void UIManager::Change(GameState state) {
    // OnHide is called on every non-matching screen at each change, including ones already hidden,
    // so it has to tolerate repeated calls.
    for (UIBase* screen : stateUis) {
        if (!screen) continue;
        if (screen->state == state) screen->OnShow();
        else screen->OnHide();
    }
}

namespace {
template <class T>
void Adopt(T*& field, Engine::GameObject& root) {
    // Only a null field is looked up, so a reference set beforehand wins over one found under the
    // root.
    if (!field) field = root.GetComponentInChildren<T>(true);
}
}  // namespace

void UIManager::AdoptScreens(Engine::Transform& root) {
    Engine::GameObject& object = root.GetGameObject();
    Adopt(canvas, object);
    Adopt(menuUI, object);
    Adopt(inGameUI, object);
    Adopt(winUI, object);
    Adopt(failUI, object);
    Adopt(economyUI, object);
    Adopt(upgradeUI, object);
    Adopt(tutorialUI, object);
    // A list filled beforehand is kept whole, neither extended nor reordered.
    if (!stateUis.empty()) return;
    for (UIBase* screen : {static_cast<UIBase*>(menuUI), static_cast<UIBase*>(inGameUI), static_cast<UIBase*>(winUI),
                           static_cast<UIBase*>(failUI)})
        if (screen) stateUis.push_back(screen);
}

void UIManager::EnableUpgradeUI(UIBase& hideThis) {
    hideThis.OnHide();
    if (upgradeUI) upgradeUI->OnShow();
}

}  // namespace Tovara
