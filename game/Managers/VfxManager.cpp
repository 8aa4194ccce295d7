#include "Managers/VfxManager.h"

#include "Managers/EventManager.h"

namespace Tovara {

void VfxManager::Initialize() { EventManager::OnGameStateChanged.Subscribe(this, &VfxManager::OnStateChanged); }

void VfxManager::OnStateChanged(GameState) {}

}  // namespace Tovara
