/*
 * Calls on a body are mostly recorded here for the PhysicsWorld to act on in its next step: forces
 * are summed by mode, and target poses wait behind flags. Enabling registers the body, and
 * disabling or destroying it unregisters it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Rigidbody::~Rigidbody() {
    // Null when the body is not registered, so destroying one that was never enabled does nothing
    // here.
    if (physics) physics->Unregister(*this);
}

void Rigidbody::OnEnable() { GetWorld().System<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDisable() {
    if (physics) physics->Unregister(*this);
}

void Rigidbody::Accumulated::Add(const glm::vec3& value, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: force += value; break;
        case ForceMode::Acceleration: acceleration += value; break;
        case ForceMode::Impulse: impulse += value; break;
        case ForceMode::VelocityChange: velocityChange += value; break;
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // Returns before WakeUp, so a force on a kinematic body is dropped, not kept for when it turns
    // dynamic.
    if (isKinematic) return;
    linear.Add(force, mode);
    WakeUp();
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (isKinematic) return;
    angular.Add(torque, mode);
    WakeUp();
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    movePosition = position;
    hasMovePosition = true;
    WakeUp();
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    moveRotation = rotation;
    hasMoveRotation = true;
    WakeUp();
}

void Rigidbody::WakeUp() {
    sleeping = false;
    stillTime = 0.0f;
}

void Rigidbody::Sleep() {
    if (isKinematic) return;
    sleeping = true;
    velocity = glm::vec3(0.0f);
    angularVelocity = glm::vec3(0.0f);
    // The saved pose is the reference by which a later move by code is noticed.
    sleepPosition = GetTransform().Position();
    sleepRotation = GetTransform().Rotation();
}

}  // namespace Engine
