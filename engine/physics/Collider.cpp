/*
 * Ties a collider's registration to its enabled state and caches its world shape, so that queries
 * between changes reuse one placement.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

Collider::~Collider() {
    // Teardown of a World destroys objects without callbacks; leave no dangling entry.
    if (physics) physics->Unregister(*this);
    if (identityOwner) identityOwner->ReleaseIdentity(*this);
}

void Collider::OnEnable() { GetWorld().System<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
    if (physics) physics->Unregister(*this);
}

const WorldShape& Collider::GetWorldShape() const {
    const std::uint64_t version = GetTransform().WorldVersion();
    const ShapeValues values = GetShapeValues();
    // The values are compared as well because writing a plain field such as a box's size leaves
    // the transform untouched.
    if (version != placedWorldVersion || values != placedValues) {
        placedShape = Place();
        placedWorldVersion = version;
        placedValues = values;
    }
    // The reference is to the cache itself, so a call after a change overwrites what it refers to.
    return placedShape;
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->IsActiveAndEnabled()) return body;
    }
    return nullptr;
}

}  // namespace Engine
