/*
 * Gives the cache the box's own values and places the box in world space.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace Engine {

Collider::ShapeValues BoxCollider::GetShapeValues() const { return {center.x, center.y, center.z, size.x, size.y, size.z}; }

WorldShape BoxCollider::Place() const {
    const Transform::WorldPose pose = GetTransform().GetWorldPose();
    WorldShape shape;
    shape.kind = ShapeKind::Box;
    shape.center = glm::vec3(pose.matrix * glm::vec4(center, 1.0f));
    shape.axes = glm::mat3_cast(pose.rotation);
    // A negative scale must not give negative extents: size 2 at scale -3 gives 3.
    shape.halfExtents = glm::abs(size * pose.scale) * 0.5f;
    return shape;
}

}  // namespace Engine
