#pragma once
// What a ray cast reports about the nearest collider it met.
#include <glm/vec3.hpp>

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // surface normal at the hit, facing the ray's origin
    float distance = 0.0f;
    // The body the collider belongs to, if any, else the collider's own transform.
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;
};

}  // namespace Engine
