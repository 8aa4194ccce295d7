#pragma once
// An axis-aligned rectangle: its lower-left corner and its size. Used for the
// local rectangle of a user-interface element (relative to its pivot) and for
// bounds in screen pixels.
#include <glm/vec2.hpp>

namespace Engine {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    // Lower and left edges belong to the rectangle, upper and right edges do not,
    // so that two rectangles sharing an edge never both contain a point on it.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x < min.x + size.x && point.y >= min.y && point.y < min.y + size.y;
    }
};

}  // namespace Engine
