#pragma once
// A box that agents walk round (see NavigationRect); what counts is its
// extent on the floor.
#include "engine/navigation/NavigationRect.h"

namespace Engine {

class NavigationObstacle : public NavigationRect {
public:
    NavigationObstacle() : NavigationRect(NavigationSurface::RectKind::Obstacle, glm::vec3(1.0f)) {}
};

}  // namespace Engine
