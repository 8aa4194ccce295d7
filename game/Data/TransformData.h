#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Tovara {

// Where one object of a level stands, relative to the level's parent object.
struct TransformData {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    TransformData() = default;
    TransformData(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale)
        : position(position), rotation(rotation), scale(scale) {}
};

}  // namespace Tovara
