/*
 * Turns single ray casts into enter, stay and exit events. Each CastRay compares the collider it
 * hits with the one remembered from the previous cast, raises the matching events and then
 * remembers the new one.
 */
#include "Util/Raycaster.h"

#include <cstdint>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Tovara {

bool Raycaster::CastRay() {
    // Cleared first, so that a cast without a StartTransform counts as a miss and the last
    // collider still gets its exit.
    hit = Engine::RaycastHit{};
    if (StartTransform) {
        Engine::World& world = StartTransform->GetGameObject().GetWorld();
        world.System<Engine::PhysicsWorld>().Raycast(StartTransform->Position(), Direction, RayLength, hit,
                                                     static_cast<std::uint32_t>(layerMask));
    }
    ProcessCollision(hit.collider, *this);
    return hit.collider != nullptr;
}

void Raycaster::ProcessCollision(Engine::Collider* current, Raycaster& raycaster) {
    Engine::Collider* last = previous.Get();
    if (current) {
        if (current == last) {
            DoEvent(OnRayStay, current, raycaster);
        } else {
            // Taken before the exit event, while the collider is known to exist; afterwards Get
            // shows whether it still does.
            const Engine::ColliderHandle entering(current);
            if (last) DoEvent(OnRayExit, last, raycaster);
            // An exit handler may have destroyed the collider being entered.
            current = entering.Get();
            if (current) DoEvent(OnRayEnter, current, raycaster);
        }
    } else if (last) {
        DoEvent(OnRayExit, last, raycaster);
    }
    previous = Engine::ColliderHandle(current);
}

void Raycaster::DoEvent(RayEvent& action, Engine::Collider* collider, Raycaster& raycaster) {
    if (action.Count() > 0) action.Raise(collider, raycaster);
}

int Raycaster::GetLayerMask(Engine::World& world, const std::string& layerName, int existingMask) {
    const int layer = world.GetLayers().NameToLayer(layerName);
    // Layer 3 added to mask 1 gives 1 | 8 = 9. The shift is unsigned so that bit 31 is usable.
    const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(layer) & 31u);
    return static_cast<int>(static_cast<std::uint32_t>(existingMask) | bit);
}

}  // namespace Tovara
