#pragma once
// What a piece of a food item and a fragment of a plate have in common:
// intact, it keeps its initial local pose, its collider is off and its rigid
// body kinematic; broken, it flies free, pushed by a random force.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Tovara {

class BreakablePiece : public Engine::Component {
public:
    // Remembers the current local pose as the intact one.
    void SetInitials();

protected:
    // The collider and the rigid body of this object.
    void TakeComponents();
    bool HasComponents() const { return _collider && _rigidbody; }
    // Back to the intact pose, still and colliding with nothing.
    void RestoreIntact();
    // Each component of the push lies in [-forceRange, forceRange] before scaling by forceScale.
    void BreakFree(float forceRange, float forceScale);

private:
    glm::vec3 _initialLocalPosition{0.0f};
    glm::quat _initialLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Rigidbody* _rigidbody = nullptr;
    Engine::Collider* _collider = nullptr;
};

}  // namespace Tovara
