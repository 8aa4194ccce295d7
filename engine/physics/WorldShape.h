#pragma once
// A collider's shape placed in the world: what the narrow phase and the ray
// casts work on. Boxes are oriented; spheres only need their centre.
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace Engine {

enum class ShapeKind { Box, Sphere };

// An axis-aligned box given by its corners.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
               min.z <= other.max.z && other.min.z <= max.z;
    }
    Aabb Expanded(float margin) const { return {min - glm::vec3(margin), max + glm::vec3(margin)}; }
};

struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};           // columns are the box's unit axes in world space
    glm::vec3 halfExtents{0.5f};    // boxes
    float radius = 0.5f;            // spheres

    Aabb Bounds() const {
        glm::vec3 extent;
        if (kind == ShapeKind::Sphere) {
            extent = glm::vec3(radius);
        } else {
            // Projection of the oriented box on each world axis.
            for (int i = 0; i < 3; ++i)
                extent[i] = halfExtents.x * glm::abs(axes[0][i]) + halfExtents.y * glm::abs(axes[1][i]) +
                            halfExtents.z * glm::abs(axes[2][i]);
        }
        return {center - extent, center + extent};
    }
};

}  // namespace Engine
