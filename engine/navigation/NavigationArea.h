#pragma once
// A walkable floor rectangle (see NavigationRect).
#include "engine/navigation/NavigationRect.h"

namespace Engine {

class NavigationArea : public NavigationRect {
public:
    NavigationArea() : NavigationRect(NavigationSurface::RectKind::WalkableArea, {10.0f, 0.0f, 10.0f}) {}
};

}  // namespace Engine
