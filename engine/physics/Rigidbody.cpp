/*
 * Gathers what callers ask of a body until the next fixed step: forces and torques go into one sum
 * per mode, target poses into a value and a flag. Enabling registers the body with the World's
 * PhysicsWorld; disabling and destruction both unregister it, and the physics pointer guards them
 * when it is not registered.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Rigidbody::~Rigidbody() {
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
    if (!isKinematic) linear.Add(force, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!isKinematic) angular.Add(torque, mode);
}

// Unlike forces, targets do not add up: a second call before the step replaces the first.
void Rigidbody::MovePosition(const glm::vec3& position) {
    movePosition = position;
    hasMovePosition = true;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    moveRotation = rotation;
    hasMoveRotation = true;
}

}  // namespace Engine
