#pragma once
// One live particle, in world space, as a renderer draws it.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    glm::vec4 startColor{1.0f};
    float size = 1.0f;
    float startSize = 1.0f;
    float rotation = 0.0f;         // degrees, about the view axis
    float angularVelocity = 0.0f;  // degrees per second
    float age = 0.0f;              // seconds since it was emitted
    float lifetime = 1.0f;         // seconds it lives in all
};

}  // namespace Engine
