/*
 * Sorts arriving plates by whether their item was eaten: an uneaten one calls HookImmediate at
 * once, while an eaten one sets _plateIncoming unless the dishwasher is in cooldown.
 */
#include "Gameplay/Dishwasher/PlateDetector.h"

#include "Gameplay/Dishwasher/DishwasherBehavior.h"
#include "Gameplay/Plate/PlateBehavior.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Tovara {

void PlateDetector::OnTriggerEnter(Engine::Collider& other) {
    PlateBehavior* plate = other.GetGameObject().GetComponentInParent<PlateBehavior>();
    if (!plate || !dishwasherBehavior) return;
    if (!plate->IsEaten()) dishwasherBehavior->HookImmediate();
    else if (!dishwasherBehavior->_inCooldown) dishwasherBehavior->_plateIncoming = true;
}

}  // namespace Tovara
