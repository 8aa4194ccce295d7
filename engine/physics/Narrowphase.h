#pragma once
// Exact tests between two placed shapes: overlap, contact points for the
// solver, and ray casts. Separations are negative while the shapes interpenetrate.
#include <glm/vec3.hpp>

#include "engine/physics/WorldShape.h"

namespace Engine::Narrowphase {

struct ContactPoint {
    glm::vec3 point{0.0f};  // midway between the two surfaces
    float separation = 0.0f;
};

struct Manifold {
    static constexpr int kMaxPoints = 8;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, from the first shape towards the second
    ContactPoint points[kMaxPoints];
    int count = 0;
};

// True when the shapes share volume; touching surfaces do not overlap.
bool Overlaps(const WorldShape& a, const WorldShape& b);

// Contact points of two shapes whose surfaces are closer than margin (a
// positive margin gives speculative contacts that stop fast bodies before they
// pass through each other). False when they are farther apart.
bool Collide(const WorldShape& a, const WorldShape& b, float margin, Manifold& out);

// Nearest entry of a ray (unit direction) into the shape within maxDistance.
// A ray that starts inside the shape does not hit it.
bool Raycast(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
             float& distance, glm::vec3& normal);

}  // namespace Engine::Narrowphase
