#include "Managers/LevelManager.h"

#include "Managers/EventManager.h"

namespace Tovara {

void LevelManager::Initialize() { EventManager::OnGameStateChanged.Subscribe(this, &LevelManager::OnStateChanged); }

void LevelManager::OnStateChanged(GameState) {}

}  // namespace Tovara
