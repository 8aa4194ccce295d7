#pragma once
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

namespace Tovara {

// The control points of a path, in world space and in order.
struct SplineData {
    std::vector<glm::vec3> points;

    SplineData() = default;
    explicit SplineData(std::vector<glm::vec3> points) : points(std::move(points)) {}
};

}  // namespace Tovara
