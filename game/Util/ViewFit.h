#pragma once
// Where a perspective camera must stand to frame a set of points: for a
// given orientation, field of view and screen shape, the nearest position
// from which every point lies inside a window of the viewport. The axis that
// is tighter decides the distance; along the other the points keep to the
// window's side that `align` names. Points may come in groups, each with its
// own window: a group that must stay clear of more of the screen than the rest.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>

namespace Tovara {

class ViewFit {
public:
    struct Window {
        glm::vec2 min{0.0f};  // viewport units: (0, 0) bottom left, (1, 1) top right
        glm::vec2 max{1.0f};
        // Where the points sit along an axis with room to spare: 0 at the
        // window's low edge (left, bottom), 0.5 centred, 1 at its high edge.
        // Of a group's windows, the first one's alignment counts.
        glm::vec2 align{0.5f};
    };
    struct Group {
        std::span<const glm::vec3> points;
        Window window;
    };

    // The camera position; `fieldOfView` is vertical, in degrees, `aspect`
    // the screen's width / height. With no points the result is the origin;
    // so it is when two windows do not overlap.
    static glm::vec3 Position(std::span<const glm::vec3> points, const glm::quat& rotation, float fieldOfView,
                              float aspect, const Window& window);
    static glm::vec3 Position(std::span<const Group> groups, const glm::quat& rotation, float fieldOfView,
                              float aspect);
};

}  // namespace Tovara
