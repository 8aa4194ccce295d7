#pragma once
// A floor rectangle registered with the NavigationSurface while its object is
// active: `size` around `center` in the object's local space, taken as the
// axis-aligned rectangle that encloses it on the floor (a turned box counts
// as the rectangle round it). Moves and resizes are picked up every frame.
// NavigationArea and NavigationObstacle say what the rectangle is.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/navigation/FloorRect.h"
#include "engine/navigation/NavigationSurface.h"

namespace Engine {

class NavigationRect : public Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size;

    // Takes a change of place or size into account at once, rather than in
    // this frame's Update.
    void Refresh();
    FloorRect WorldRect() const;

protected:
    NavigationRect(NavigationSurface::RectKind kind, const glm::vec3& defaultSize) : size(defaultSize), kind(kind) {}
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    NavigationSurface::RectKind kind;
    int id = 0;
    FloorRect registered;
};

}  // namespace Engine
