/*
 * Both DoMove overloads end in Move, one with the component's fields and the event, the other with
 * the caller's values and callback. They share one tween id, so a new move replaces whichever is
 * running.
 */
#include "Tweens/MoveTween.h"

#include "Tweens/TweenId.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace Tovara::Tweens {

void MoveTween::Awake() {
    _thisTransform = &GetTransform();
    // Read at creation, before any move displaces the object, since this becomes the end point of
    // the parameterless DoMove.
    _to = _thisTransform->LocalPosition();
}

void MoveTween::DoMove() {
    if (!_thisTransform) return;
    Move(*_thisTransform, duration, delay, ease, loop, from, _to, [this] { OnComplete.Invoke(); });
}

void MoveTween::DoMove(float durationOfMove, float delayBeforeStart, Engine::Ease easeType, bool isLoop,
                       const glm::vec3& startFrom, const glm::vec3& goTo, Engine::Action onComplete) {
    // Before creation there is no stored transform; the object's own serves.
    Engine::Transform& target = _thisTransform ? *_thisTransform : GetTransform();
    Move(target, durationOfMove, delayBeforeStart, easeType, isLoop, startFrom, goTo, std::move(onComplete));
}

void MoveTween::Move(Engine::Transform& target, float durationOfMove, float delayBeforeStart, Engine::Ease easeType,
                     bool isLoop, const glm::vec3& startFrom, const glm::vec3& goTo, Engine::Action onComplete) {
    auto& tweens = GetWorld().System<Engine::TweenManager>();
    AssignTweenId(_tweenId, Name(), "Move");
    tweens.KillById(_tweenId);
    // The jump to startFrom happens at once, not after the delay, so the object waits at its
    // starting point. The old tween is killed first so it cannot move the object away again.
    target.SetLocalPosition(startFrom);
    Engine::Tween tween = tweens.LocalMove(target, goTo, durationOfMove)
                              .SetId(_tweenId)
                              .SetLoops(isLoop ? -1 : 1, Engine::LoopType::Yoyo)
                              .SetEase(easeType)
                              .SetDelay(delayBeforeStart);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

}  // namespace Tovara::Tweens
