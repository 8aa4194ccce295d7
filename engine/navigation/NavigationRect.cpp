/*
 * Registers a rectangle of the given kind while enabled and forwards its changes to the surface.
 */
#include "engine/navigation/NavigationRect.h"

#include "engine/core/World.h"

namespace Engine {

FloorRect NavigationRect::WorldRect() const {
    return FloorRect::AroundBox(GetTransform().LocalToWorld(), center, size);
}

void NavigationRect::OnEnable() {
    registered = WorldRect();
    id = GetWorld().System<NavigationSurface>().AddRect(kind, registered);
}

void NavigationRect::OnDisable() {
    GetWorld().System<NavigationSurface>().RemoveRect(id);
    id = 0;
}

void NavigationRect::Update() { Refresh(); }

void NavigationRect::Refresh() {
    if (id == 0) return;
    const FloorRect now = WorldRect();
    // Each MoveRect raises the surface's version, which makes walking agents re-plan, so an
    // unchanged rectangle must not be sent.
    if (now.min == registered.min && now.max == registered.max) return;
    registered = now;
    GetWorld().System<NavigationSurface>().MoveRect(id, registered);
}

}  // namespace Engine
