#pragma once
// What a spline gives back at one percent: where the curve is, which way it
// runs (forward, unit length) and which way is up there (unit length,
// perpendicular to forward), plus the interpolated point attributes.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

struct SplineSample {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float size = 0.0f;
    glm::vec4 color{0.0f};
    double percent = 0.0;

    // The rotation that turns +Z to forward and +Y to up.
    glm::quat Rotation() const { return glm::quatLookAtLH(forward, up); }
};

}  // namespace Engine
