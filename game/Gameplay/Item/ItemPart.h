#pragma once
// One piece of a food item. Intact it lies still at its initial local pose and
// collides with nothing; when its plate crashes it becomes a free rigid body
// pushed by a random force.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Tovara {

class ItemPart : public Engine::Component {
public:
    // Each component of the random push lies in [-kForceRange, kForceRange] before scaling.
    static constexpr float kForceRange = 2.0f;
    static constexpr float kForceScale = 100.0f;

    void GetComponents();
    void SetInitials();
    // Back to intact.
    void ResetBehaviour();
    // Break free.
    void EnablePhysics();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    glm::vec3 _initialLocalPosition{0.0f};
    glm::quat _initialLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Rigidbody* _rigidbody = nullptr;
    Engine::Collider* _collider = nullptr;
};

}  // namespace Tovara
