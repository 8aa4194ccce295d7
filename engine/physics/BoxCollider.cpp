#include "engine/physics/BoxCollider.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace Engine {

WorldShape BoxCollider::GetWorldShape() const {
    const Transform& t = GetTransform();
    WorldShape shape;
    shape.kind = ShapeKind::Box;
    shape.center = t.TransformPoint(center);
    shape.axes = glm::mat3_cast(t.Rotation());
    shape.halfExtents = glm::abs(size * t.LossyScale()) * 0.5f;
    return shape;
}

}  // namespace Engine
