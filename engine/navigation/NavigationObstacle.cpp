/*
 * Keeps a blocked floor rectangle registered with the surface while enabled, and sends its new
 * extent when the transform, center or size changes it.
 */
#include "engine/navigation/NavigationObstacle.h"

#include "engine/core/World.h"
#include "engine/navigation/NavigationSurface.h"

namespace Engine {

FloorRect NavigationObstacle::WorldRect() const {
    return FloorRect::AroundBox(GetTransform().LocalToWorld(), center, size);
}

void NavigationObstacle::OnEnable() {
    registered = WorldRect();
    id = GetWorld().System<NavigationSurface>().AddObstacle(registered);
}

void NavigationObstacle::OnDisable() {
    GetWorld().System<NavigationSurface>().RemoveObstacle(id);
    id = 0;
}

void NavigationObstacle::Update() { Refresh(); }

void NavigationObstacle::Refresh() {
    // Without a registration there is no entry to move; OnEnable will measure the rectangle afresh
    // anyway.
    if (id == 0) return;
    const FloorRect now = WorldRect();
    if (now.min == registered.min && now.max == registered.max) return;
    registered = now;
    GetWorld().System<NavigationSurface>().MoveObstacle(id, registered);
}

}  // namespace Engine
