#include "Managers/UIManager.h"

#include "Managers/EventManager.h"
#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "UI/UIs/EconomyUI.h"
#include "UI/UIs/FailUI.h"
#include "UI/UIs/InGameUI.h"
#include "UI/UIs/MenuUI.h"
#include "UI/UIs/UpgradeUI.h"
#include "UI/UIs/WinUI.h"
#include "engine/core/World.h"

namespace Tovara {

void UIManager::Initialize() {
    if (upgradeUI) upgradeUI->Initialize();
    if (failUI) failUI->Initialize();
    if (menuUI) menuUI->Initialize();
    if (winUI) winUI->Initialize();
    if (economyUI) economyUI->Initialize();
    if (inGameUI) inGameUI->Initialize();
    EventManager::OnGameStateChanged.Subscribe(this, &UIManager::ChangeStateUI);
}

void UIManager::ChangeStateUI(GameState state) {
    switch (state) {
        case GameState::Win:
        case GameState::Fail:
            GetWorld().GetRoutines().Start(*this, ChangeStateUIRoutine(state, kResultScreenDelay));
            return;
        case GameState::InGame:
            if (inGameUI) {
                const Tovara::LevelManager& level = GameManager::Instance->LevelManager();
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
    for (UIBase* screen : stateUis) {
        if (screen->state == state) screen->OnShow();
        else screen->OnHide();
    }
}

void UIManager::EnableUpgradeUI(UIBase& hideThis) {
    hideThis.OnHide();
    if (upgradeUI) upgradeUI->OnShow();
}

}  // namespace Tovara
