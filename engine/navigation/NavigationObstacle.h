#pragma once
// A box that agents walk round, registered with the NavigationSurface while
// its object is active. The box is `size` around `center` in the object's
// local space; what counts is its extent on the floor, as an axis-aligned
// rectangle (a turned box blocks the rectangle that encloses it). Moves and
// resizes are picked up every frame.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/navigation/FloorRect.h"

namespace Engine {

class NavigationObstacle : public Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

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
