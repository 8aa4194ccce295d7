#pragma once
// Moves its object from `from` to the local position it was authored at, when
// asked (a button, a DoOnToggle event...): once, or back and forth forever.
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

class MoveTween : public Engine::Component {
public:
    float duration = 0;
    float delay = 0;  // seconds before the move starts
    Engine::Ease ease = Engine::DefaultEase;
    bool loop = false;
    // Parameters
    glm::vec3 from{0.0f};
    glm::vec3 _to{0.0f};  // not authored: the local position at creation
    // On Complete
    Engine::AuthoredEvent OnComplete;
    Engine::Transform* _thisTransform = nullptr;  // not authored: taken at creation

    // With the authored values; fires OnComplete. Nothing before creation.
    void DoMove();
    // With the given values (the fields stay as they are); calls onComplete,
    // if given, instead of OnComplete.
    void DoMove(float durationOfMove, float delayBeforeStart, Engine::Ease easeType, bool isLoop,
                const glm::vec3& startFrom, const glm::vec3& goTo, Engine::Action onComplete = nullptr);

protected:
    void Awake() override;

private:
    void Move(Engine::Transform& target, float durationOfMove, float delayBeforeStart, Engine::Ease easeType,
              bool isLoop, const glm::vec3& startFrom, const glm::vec3& goTo, Engine::Action onComplete);

    std::string _tweenId;
};

}  // namespace Tovara::Tweens
