/*
 * Keeps an index and a generation instead of a pointer and has the PhysicsWorld resolve them at
 * each Get; a handle made from null has no world and gives null.
 */
#include "engine/physics/ColliderHandle.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

ColliderHandle::ColliderHandle(Collider* collider) {
    if (!collider) return;
    physics = &collider->GetWorld().System<PhysicsWorld>();
    physics->AssignIdentity(*collider);
    index = collider->identity;
    generation = collider->identityGeneration;
}

Collider* ColliderHandle::Get() const { return physics ? physics->ResolveIdentity(index, generation) : nullptr; }

}  // namespace Engine
