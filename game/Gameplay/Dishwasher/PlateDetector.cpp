#include "Gameplay/Dishwasher/PlateDetector.h"

#include "Gameplay/Dishwasher/DishwasherBehavior.h"
#include "Gameplay/Plate/PlateBehavior.h"
#include "Gameplay/Player/PlayerController.h"
#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Tovara {

void PlateDetector::OnTriggerEnter(Engine::Collider& other) {
    PlateBehavior* plate = other.GetGameObject().GetComponentInParent<PlateBehavior>();
    // A broken plate has left the path: its flying fragments announce nothing.
    if (!plate || plate->IsCracked() || !dishwasherBehavior) return;
    // A full plate past every seat that nobody wants any more goes to the
    // dishwasher instead of riding on lap after lap.
    if (!plate->IsEaten() && !plate->IsUnwanted()) {
        PlayerController* player = GameManager::Instance->LevelManager().CurrentPlayer();
        if (player && player->TakeUnwantedPlate(plate->CurrentItem())) plate->MarkUnwanted();
    }
    if (!plate->IsEaten() && !plate->IsUnwanted()) dishwasherBehavior->HookImmediate();
    else if (!dishwasherBehavior->_inCooldown) dishwasherBehavior->_plateIncoming = true;
}

}  // namespace Tovara
