#include "Managers/VibrationsManager.h"

#include "Managers/EventManager.h"

namespace Tovara {

void VibrationsManager::Initialize() { EventManager::OnGameStateChanged.Subscribe(this, &VibrationsManager::OnStateChanged); }

void VibrationsManager::OnStateChanged(GameState) {}

}  // namespace Tovara
