/*
 * Keeps a walkable floor rectangle registered with the surface from enable to disable, using id as
 * the handle, with 0 for not registered.
 */
#include "engine/navigation/NavigationArea.h"

#include "engine/core/World.h"
#include "engine/navigation/NavigationSurface.h"

namespace Engine {

FloorRect NavigationArea::WorldRect() const {
    return FloorRect::AroundBox(GetTransform().LocalToWorld(), center, size);
}

void NavigationArea::OnEnable() {
    registered = WorldRect();
    id = GetWorld().System<NavigationSurface>().AddWalkableArea(registered);
}

void NavigationArea::OnDisable() {
    GetWorld().System<NavigationSurface>().RemoveWalkableArea(id);
    id = 0;
}

void NavigationArea::Update() { Refresh(); }

void NavigationArea::Refresh() {
    if (id == 0) return;
    const FloorRect now = WorldRect();
    // The comparison is exact, so even a tiny move is passed on, while an area at rest costs only
    // the WorldRect computation.
    if (now.min == registered.min && now.max == registered.max) return;
    registered = now;
    GetWorld().System<NavigationSurface>().MoveWalkableArea(id, registered);
}

}  // namespace Engine
