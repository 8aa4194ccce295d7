#pragma once
// Turns the plate's trigger contacts into a crash (a plate not yet on the path
// touching one that rides it) or an offer of the item to a customer.
#include "engine/core/Component.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Tovara {

class PlateBehavior;

class PlateTrigger : public Engine::Component {
public:
    // The tag of the plate's main collider; only contacts with it crash a plate.
    static constexpr const char* kPlateTag = "Plate";

    void Initialize(PlateBehavior& behavior);
    // The collider of the plate root's first child.
    Engine::Collider* MainCollider() const { return mainCollider; }
    // The rigid body on the plate root.
    Engine::Rigidbody* MainBody() const { return mainBody; }

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    PlateBehavior* _behavior = nullptr;
    Engine::Collider* mainCollider = nullptr;
    Engine::Rigidbody* mainBody = nullptr;
};

}  // namespace Tovara
