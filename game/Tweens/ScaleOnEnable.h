#pragma once
// Scales its object from `from` to `to` every time the object is activated.
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace Engine {
class Transform;
}

namespace Tovara::Tweens {

class ScaleOnEnable : public Engine::Component {
public:
    float duration = 0;
    float delay = 0;
    Engine::Ease ease = Engine::DefaultEase;
    // Parameters
    glm::vec3 from{0.0f};
    glm::vec3 to{1.0f};
    Engine::AuthoredEvent OnComplete;
    Engine::Transform* _thisTransform = nullptr;  // not authored: taken at creation

    void DoScale();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::string _tweenId;
};

}  // namespace Tovara::Tweens
