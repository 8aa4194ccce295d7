#pragma once
// A body the PhysicsWorld moves. A dynamic body (not kinematic) falls with
// gravity, takes forces and collides with solid colliders; a kinematic body is
// moved only by code (its transform, or MovePosition) and pushes dynamic bodies
// without being pushed. Either kind lets its colliders take part in trigger
// contacts.
//
// The body's pose is its object's world position and rotation; its colliders
// are those of its object and of descendants without a nearer body.
//
// A dynamic body that has stayed nearly still for a while falls asleep: it
// keeps its pose, costs the simulation almost nothing and takes no gravity
// until something wakes it: a force or torque, MovePosition or MoveRotation,
// a velocity set by code, its object moved by code, a touch by an awake or
// kinematic body, or a solid collider appearing or disappearing anywhere.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"

namespace Engine {

class PhysicsWorld;

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    float drag = 0.0f;           // linear damping, per second
    float angularDrag = 0.05f;   // angular damping, per second
    glm::vec3 velocity{0.0f};         // world units per second
    glm::vec3 angularVelocity{0.0f};  // radians per second, world axes

    // Forces and torques take effect in the next fixed step; a kinematic body ignores them.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Moves the body to a world pose at the next fixed step. A kinematic body
    // moved this way pushes dynamic bodies with the matching velocity.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    bool IsRegistered() const { return physics != nullptr; }

    bool IsSleeping() const { return sleeping; }
    // Wakes the body and restarts the time it must stay still before sleeping again.
    void WakeUp();
    // Puts the body to sleep now, stopping it where it is.
    void Sleep();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    struct Accumulated {
        glm::vec3 force{0.0f};
        glm::vec3 acceleration{0.0f};
        glm::vec3 impulse{0.0f};
        glm::vec3 velocityChange{0.0f};
        void Add(const glm::vec3& value, ForceMode mode);
    };

    Accumulated linear;
    Accumulated angular;
    glm::vec3 movePosition{0.0f};
    glm::quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasMovePosition = false;
    bool hasMoveRotation = false;

    bool sleeping = false;
    float stillTime = 0.0f;  // seconds it has moved slower than the sleep thresholds
    // The pose it fell asleep at: moved by code, it wakes.
    glm::vec3 sleepPosition{0.0f};
    glm::quat sleepRotation{1.0f, 0.0f, 0.0f, 0.0f};

    PhysicsWorld* physics = nullptr;  // set while registered
    std::uint32_t slot = 0;
};

}  // namespace Engine
