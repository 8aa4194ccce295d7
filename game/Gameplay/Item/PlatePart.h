#pragma once
// One fragment of a plate: hidden and intact while the plate is whole, shown
// and flying free as a rigid body when it breaks.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Interfaces/IResetable.h"
#include "engine/core/Component.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Tovara {

class PlatePart : public Engine::Component, public IResetable {
public:
    // Each component of the random push lies in [-kForceRange, kForceRange] before scaling.
    static constexpr float kForceRange = 5.0f;
    static constexpr float kForceScale = 100.0f;

    void SetInitials();
    // Back to intact; the plate calls this right after hiding the fragment.
    void ResetBehaviour() override;
    // Show the fragment and break it free.
    void EnablePhysics();

protected:
    void Awake() override;

private:
    // A fragment that has never been active has not run its creation step;
    // it takes its components and its pose (still the template's) on first use.
    void EnsureInitialized();

    glm::vec3 _initialLocalPosition{0.0f};
    glm::quat _initialLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Rigidbody* _rigidbody = nullptr;
    Engine::Collider* _collider = nullptr;
    bool initialized = false;
};

}  // namespace Tovara
