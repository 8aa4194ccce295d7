#pragma once
// Slides its object into the local position it was authored at, from `from`,
// every time the object is activated (a panel sliding in from below, say).
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace Engine {
class Transform;
}

namespace Tovara::Tweens {

class MoveOnEnable : public Engine::Component {
public:
    float duration = 0;
    Engine::Ease ease = Engine::DefaultEase;
    // Parameters
    glm::vec3 from{0.0f};
    glm::vec3 _to{0.0f};  // not authored: the local position at creation
    Engine::AuthoredEvent OnComplete;
    Engine::Transform* _thisTransform = nullptr;  // not authored: taken at creation

    void DoMove();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::string _tweenId;
};

}  // namespace Tovara::Tweens
