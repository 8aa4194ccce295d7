#pragma once
// Scales or punches its object when asked: from `from` to `to`, or a punch of
// strength `to` around `from`; once, or back and forth forever.
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Function.h"
#include "engine/tween/Ease.h"

namespace Engine {
class Transform;
}

namespace Tovara::Tweens {

class ScaleTween : public Engine::Component {
public:
    float duration = 0;
    float delay = 0;
    bool punch = false;
    bool loop = false;
    Engine::Ease ease = Engine::DefaultEase;
    // Parameters
    glm::vec3 from{0.0f};
    glm::vec3 to{1.0f};                           // the end scale, or the punch vector
    Engine::Transform* _thisTransform = nullptr;  // not authored: taken at creation
    // Punch Parameters
    int vibrato = 0;
    float elasticity = 0;
    // On Complete
    Engine::AuthoredEvent OnComplete;

    // With the authored values; fires OnComplete. Nothing before creation.
    void DoScale();
    // With the given values (the fields stay as they are); calls onComplete,
    // if given, instead of OnComplete.
    void DoScale(float durationOfScale, float delayBeforeStart, Engine::Ease easeType, bool isLoop, bool isPunch,
                 const glm::vec3& startFrom, const glm::vec3& scaleTo, Engine::Action onComplete, int vibrate,
                 float elastic);

protected:
    void Awake() override;

private:
    void Scale(Engine::Transform& target, float durationOfScale, float delayBeforeStart, Engine::Ease easeType,
               bool isLoop, bool isPunch, const glm::vec3& startFrom, const glm::vec3& scaleTo,
               Engine::Action onComplete, int vibrate, float elastic);

    std::string _tweenId;
};

}  // namespace Tovara::Tweens
