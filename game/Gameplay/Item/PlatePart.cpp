#include "Gameplay/Item/PlatePart.h"

#include "Util/Extensions.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Tovara {

void PlatePart::Awake() { EnsureInitialized(); }

void PlatePart::EnsureInitialized() {
    if (initialized) return;
    initialized = true;
    _collider = GetComponent<Engine::Collider>();
    _rigidbody = GetComponent<Engine::Rigidbody>();
    SetInitials();
}

void PlatePart::SetInitials() {
    _initialLocalPosition = GetTransform().localPosition;
    _initialLocalRotation = GetTransform().localRotation;
}

void PlatePart::ResetBehaviour() {
    EnsureInitialized();
    GetTransform().localPosition = _initialLocalPosition;
    GetTransform().localRotation = _initialLocalRotation;
    if (_collider) _collider->SetEnabled(false);
    if (_rigidbody) {
        _rigidbody->isKinematic = true;
        _rigidbody->velocity = glm::vec3(0.0f);
        _rigidbody->angularVelocity = glm::vec3(0.0f);
    }
}

void PlatePart::EnablePhysics() {
    EnsureInitialized();
    GetGameObject().SetActive(true);
    if (_collider) _collider->SetEnabled(true);
    if (!_rigidbody) return;
    _rigidbody->isKinematic = false;
    glm::vec3 push{0.0f};
    Extensions::Randomize(push, glm::vec3(-kForceRange), glm::vec3(kForceRange), GetWorld().GetRandom());
    _rigidbody->AddForce(kForceScale * push);
}

}  // namespace Tovara
