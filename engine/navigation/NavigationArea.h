#pragma once
// A walkable floor rectangle, registered with the NavigationSurface while its
// object is active. The rectangle is `size` (x and z) around `center` in the
// object's local space, taken as the axis-aligned rectangle that encloses it.
// Moves and resizes are picked up every frame.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/navigation/FloorRect.h"

namespace Engine {

class NavigationArea : public Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{10.0f, 0.0f, 10.0f};

    // Takes a change of place or size into account at once, rather than in
    // this frame's Update.
    void Refresh();
    FloorRect WorldRect() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int id = 0;
    FloorRect registered;
};

}  // namespace Engine
