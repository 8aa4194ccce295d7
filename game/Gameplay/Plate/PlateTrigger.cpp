#include "Gameplay/Plate/PlateTrigger.h"

#include "Gameplay/Customer/CustomerBehavior.h"
#include "Gameplay/Plate/PlateBehavior.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Tovara {

void PlateTrigger::Initialize(PlateBehavior& behavior) {
    _behavior = &behavior;
    mainBody = GetComponent<Engine::Rigidbody>();
    const Engine::Transform& root = GetTransform();
    mainCollider = root.ChildCount() > 0 ? root.GetChild(0)->GetGameObject().GetComponent<Engine::Collider>() : nullptr;
}

void PlateTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (!_behavior) return;
    PlateBehavior& plate = *_behavior;
    const Engine::GameObject& otherObject = other.GetGameObject();
    if (PlateBehavior* otherPlate = otherObject.GetComponentInParent<PlateBehavior>()) {
        // Only a plate still in hand or in flight breaks, on meeting the main
        // collider of a plate that already rides the path.
        if (!plate.IsPlaced() && !plate.IsCracked() && otherObject.CompareTag(kPlateTag) && otherPlate->IsPlaced())
            plate.OnCrack();
        return;
    }
    if (CustomerBehavior* customer = otherObject.GetComponentInParent<CustomerBehavior>()) {
        if (!plate.IsEaten() && !plate.IsUnwanted()) customer->EatIfOrderExists(plate.CurrentItem(), plate);
    }
}

}  // namespace Tovara
