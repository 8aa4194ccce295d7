/*
 * Places the sphere in the world from a single pose of its object.
 */
#include "engine/physics/SphereCollider.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace Engine {

WorldShape SphereCollider::GetWorldShape() const {
    const Transform::WorldPose pose = GetTransform().GetWorldPose();
    const glm::vec3 scale = glm::abs(pose.scale);
    WorldShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = glm::vec3(pose.matrix * glm::vec4(center, 1.0f));
    shape.axes = glm::mat3_cast(pose.rotation);
    // The absolute values keep a mirrored object's radius positive: 0.5 under scale (1, -3, 2)
    // gives 1.5.
    shape.radius = glm::abs(radius) * glm::max(scale.x, glm::max(scale.y, scale.z));
    return shape;
}

}  // namespace Engine
