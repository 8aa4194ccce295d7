#pragma once
// One control point of a spline, in world space. The curve passes through its
// position. A zero normal means "world up"; size and colour are carried along
// the curve for renderers and effects that want them.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

struct SplinePoint {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    float size = 0.0f;
    glm::vec4 color{0.0f};

    SplinePoint() = default;
    explicit SplinePoint(const glm::vec3& p) : position(p) {}
};

}  // namespace Engine
