/*
 * Switches an object between a held pose and free physics flight, using components and a local
 * pose that must be stored beforehand.
 */
#include "Gameplay/Item/BreakablePiece.h"

#include "Util/Extensions.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Tovara {

void BreakablePiece::TakeComponents() {
    _collider = GetComponent<Engine::Collider>();
    _rigidbody = GetComponent<Engine::Rigidbody>();
}

// Call only while the piece is in place; after a break this would store the scattered pose for
// RestoreIntact.
void BreakablePiece::SetInitials() {
    _initialLocalPosition = GetTransform().LocalPosition();
    _initialLocalRotation = GetTransform().LocalRotation();
}

void BreakablePiece::RestoreIntact() {
    GetTransform().SetLocalPosition(_initialLocalPosition);
    GetTransform().SetLocalRotation(_initialLocalRotation);
    if (_collider) _collider->SetEnabled(false);
    if (_rigidbody) {
        _rigidbody->isKinematic = true;
        // BreakFree does not reset speed, so motion left from an earlier flight would carry into
        // the next break.
        _rigidbody->velocity = glm::vec3(0.0f);
        _rigidbody->angularVelocity = glm::vec3(0.0f);
    }
}

void BreakablePiece::BreakFree(float forceRange, float forceScale) {
    if (_collider) _collider->SetEnabled(true);
    if (!_rigidbody) return;
    _rigidbody->isKinematic = false;
    glm::vec3 push{0.0f};
    Extensions::Randomize(push, glm::vec3(-forceRange), glm::vec3(forceRange), GetWorld().GetRandom());
    // With forceRange 2 and forceScale 50, each axis gets between -100 and 100.
    _rigidbody->AddForce(forceScale * push);
}

}  // namespace Tovara
