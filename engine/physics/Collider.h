#pragma once
// Base of the shapes that take part in physics. A collider is registered with
// the PhysicsWorld while it is active and enabled, so a deactivated object never
// collides, is never hit by a ray and never takes part in a trigger contact.
//
// A collider belongs to the nearest Rigidbody on its own object or an ancestor
// (its attached body). Colliders without a body are static. A trigger collider
// does not collide; it reports the start of each overlap through
// Component::OnTriggerEnter, provided at least one of the two colliders has a
// body.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/WorldShape.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    // Surface response of solid contacts; the two colliders' values are averaged.
    float friction = 0.6f;
    float bounciness = 0.0f;

    // The shape at the object's current world position, rotation and scale.
    virtual WorldShape GetWorldShape() const = 0;
    Aabb GetBounds() const { return GetWorldShape().Bounds(); }

    // The nearest active and enabled Rigidbody on this object or an ancestor.
    Rigidbody* AttachedRigidbody() const;

    bool IsRegistered() const { return physics != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ColliderHandle;

    PhysicsWorld* physics = nullptr;  // set while registered
    PhysicsWorld* identityOwner = nullptr;  // set once a handle or registration gave it an identity
    std::uint32_t identity = 0;
    std::uint32_t identityGeneration = 0;
    std::uint32_t slot = 0;
    std::uint32_t serial = 0;  // changes with every registration, so a re-enabled collider starts new contacts
};

}  // namespace Engine
