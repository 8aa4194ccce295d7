#pragma once
// A ray that reports what it hits across casts: it enters a collider, stays on
// it while later casts hit the same one, and exits it when a cast hits another
// collider or nothing.
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Event.h"
#include "engine/physics/ColliderHandle.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {
class Collider;
class Transform;
class World;
}  // namespace Engine

namespace Tovara {

class Raycaster {
public:
    using RayEvent = Engine::Event<Engine::Collider*, Raycaster&>;

    Engine::Transform* StartTransform = nullptr;  // the ray starts at its world position
    glm::vec3 Direction{0.0f};                    // world space
    float RayLength = 0.0f;
    int layerMask = 0;  // bits of the physics layers the ray can hit
    RayEvent OnRayEnter;
    RayEvent OnRayStay;
    RayEvent OnRayExit;
    // The collider hit by the last cast; reads as none once that collider is destroyed.
    Engine::ColliderHandle previous;
    Engine::RaycastHit hit;  // the last cast's result; no collider when nothing was hit

    // Casts once, raises the events, and tells whether something was hit.
    // Without a start transform nothing can be hit.
    bool CastRay();

    // existingMask with the bit of the named layer added. A name no layer
    // carries counts as layer -1, whose low five bits select bit 31.
    static int GetLayerMask(Engine::World& world, const std::string& layerName, int existingMask);

private:
    void ProcessCollision(Engine::Collider* current, Raycaster& raycaster);
    static void DoEvent(RayEvent& action, Engine::Collider* collider, Raycaster& raycaster);
};

}  // namespace Tovara
