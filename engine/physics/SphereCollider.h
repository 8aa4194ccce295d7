#pragma once
// A sphere: centre in the object's local space; the radius grows with the
// largest component of the object's lossy scale.
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

protected:
    ShapeValues GetShapeValues() const override;
    WorldShape Place() const override;
};

}  // namespace Engine
