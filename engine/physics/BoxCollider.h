#pragma once
// An oriented box: centre and size in the object's local space, turned with
// the object's world rotation and stretched by its lossy scale.
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

protected:
    ShapeValues GetShapeValues() const override;
    WorldShape Place() const override;
};

}  // namespace Engine
