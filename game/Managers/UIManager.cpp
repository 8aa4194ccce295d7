#include "Managers/UIManager.h"

#include "Managers/EventManager.h"

namespace Tovara {

void UIManager::Initialize() { EventManager::OnGameStateChanged.Subscribe(this, &UIManager::ChangeStateUI); }

void UIManager::ChangeStateUI(GameState) {}

}  // namespace Tovara
