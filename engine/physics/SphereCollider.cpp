/*
 * Places a sphere in the world from its local centre and radius, reading the transform's pose
 * once.
 */
#include "engine/physics/SphereCollider.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace Engine {

Collider::ShapeValues SphereCollider::GetShapeValues() const { return {center.x, center.y, center.z, radius, 0.0f, 0.0f}; }

WorldShape SphereCollider::Place() const {
    const Transform::WorldPose pose = GetTransform().GetWorldPose();
    const glm::vec3 scale = glm::abs(pose.scale);
    WorldShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = glm::vec3(pose.matrix * glm::vec4(center, 1.0f));
    shape.axes = glm::mat3_cast(pose.rotation);
    // Absolute values keep mirrored objects positive: radius 0.5 under scale (1, -3, 2) gives 1.5.
    shape.radius = glm::abs(radius) * glm::max(scale.x, glm::max(scale.y, scale.z));
    return shape;
}

}  // namespace Engine
