/*
 * Records the resting position once, then on every activation jumps to the start and tweens back
 * to rest.
 */
#include "Tweens/MoveOnEnable.h"

#include "Tweens/TweenId.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace Tovara::Tweens {

void MoveOnEnable::Awake() {
    // A repeated call must not record a position from the middle of a slide as the target.
    if (_thisTransform) return;
    _thisTransform = &GetTransform();
    _to = _thisTransform->LocalPosition();
}

void MoveOnEnable::OnEnable() { DoMove(); }

void MoveOnEnable::DoMove() {
    if (!_thisTransform) return;  // called before creation: there is nothing to move yet
    auto& tweens = GetWorld().System<Engine::TweenManager>();
    AssignTweenId(_tweenId, Name(), "Move");
    // Stops a slide still running from an earlier activation, which would otherwise compete for
    // the position.
    tweens.KillById(_tweenId);
    _thisTransform->SetLocalPosition(from);
    tweens.LocalMove(*_thisTransform, _to, duration, false).SetEase(ease).SetId(_tweenId).OnComplete([this] {
        OnComplete.Invoke();
    });
}

}  // namespace Tovara::Tweens
