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
#include <array>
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
    // Placed again only when the pose or the shape's own values changed, so
    // a collider that stays where it is costs a comparison.
    const WorldShape& GetWorldShape() const;
    Aabb GetBounds() const { return GetWorldShape().Bounds(); }

    // The nearest active and enabled Rigidbody on this object or an ancestor.
    Rigidbody* AttachedRigidbody() const;

    bool IsRegistered() const { return physics != nullptr; }

protected:
    // The shape's own values (centre, size, radius), as the cache compares them.
    using ShapeValues = std::array<float, 6>;
    virtual ShapeValues GetShapeValues() const = 0;
    // The shape placed at the object's current pose.
    virtual WorldShape Place() const = 0;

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

    // The shape as last placed, and the pose and values it was placed from.
    mutable WorldShape placedShape;
    mutable std::uint64_t placedWorldVersion = 0;
    mutable ShapeValues placedValues{};
};

}  // namespace Engine
