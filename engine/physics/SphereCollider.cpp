#include "engine/physics/SphereCollider.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace Engine {

WorldShape SphereCollider::GetWorldShape() const {
    const Transform& t = GetTransform();
    const glm::vec3 scale = glm::abs(t.LossyScale());
    WorldShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = t.TransformPoint(center);
    shape.axes = glm::mat3_cast(t.Rotation());
    shape.radius = glm::abs(radius) * glm::max(scale.x, glm::max(scale.y, scale.z));
    return shape;
}

}  // namespace Engine
