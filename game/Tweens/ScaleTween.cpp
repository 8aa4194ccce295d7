/*
 * Starts a scale or punch tween from the component's fields or from a caller's arguments. Both
 * public overloads end in the private Scale, which kills what runs under the shared id, sets the
 * start scale and only then builds the new tween, so a restart replaces the earlier run.
 */
#include "Tweens/ScaleTween.h"

#include "Tweens/TweenId.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace Tovara::Tweens {

void ScaleTween::Awake() {
    if (!_thisTransform) _thisTransform = &GetTransform();
}

void ScaleTween::DoScale() {
    if (!_thisTransform) return;
    Scale(
        *_thisTransform, duration, delay, ease, loop, punch, from, to, [this] { OnComplete.Invoke(); }, vibrato,
        elasticity);
}

void ScaleTween::DoScale(float durationOfScale, float delayBeforeStart, Engine::Ease easeType, bool isLoop,
                         bool isPunch, const glm::vec3& startFrom, const glm::vec3& scaleTo, Engine::Action onComplete,
                         int vibrate, float elastic) {
    // Before creation there is no stored transform; the object's own serves.
    Engine::Transform& target = _thisTransform ? *_thisTransform : GetTransform();
    // The fields are not consulted here: ease, loop, punch and the rest come from the arguments
    // alone. The id is still the component's, so this run also replaces one started from the
    // fields.
    Scale(target, durationOfScale, delayBeforeStart, easeType, isLoop, isPunch, startFrom, scaleTo,
          std::move(onComplete), vibrate, elastic);
}

void ScaleTween::Scale(Engine::Transform& target, float durationOfScale, float delayBeforeStart, Engine::Ease easeType,
                       bool isLoop, bool isPunch, const glm::vec3& startFrom, const glm::vec3& scaleTo,
                       Engine::Action onComplete, int vibrate, float elastic) {
    auto& tweens = GetWorld().System<Engine::TweenManager>();
    AssignTweenId(_tweenId, Name(), "Scale");
    tweens.KillById(_tweenId);
    // Neither tween call below takes a start value, so startFrom must be on the transform before
    // they are made.
    target.SetLocalScale(startFrom);
    const Engine::Tween started = isPunch ? tweens.PunchScale(target, scaleTo, durationOfScale, vibrate, elastic)
                                          : tweens.Scale(target, scaleTo, durationOfScale);
    started.SetId(_tweenId)
        .SetLoops(isLoop ? -1 : 1, Engine::LoopType::Yoyo)
        .SetEase(easeType)
        .SetDelay(delayBeforeStart);
    if (onComplete) started.OnComplete(std::move(onComplete));
}

}  // namespace Tovara::Tweens
