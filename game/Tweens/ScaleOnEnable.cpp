#include "Tweens/ScaleOnEnable.h"

#include <charconv>

#include "Tweens/TweenId.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace Tovara::Tweens {

void ScaleOnEnable::Awake() {
    if (!_thisTransform) _thisTransform = &GetTransform();
}

void ScaleOnEnable::OnEnable() { DoScale(); }

void ScaleOnEnable::DoScale() {
    if (!_thisTransform) return;  // called before creation: there is nothing to scale yet
    auto& tweens = GetWorld().System<Engine::TweenManager>();
    // The name, "Scale", then the random generator's current seed in decimal.
    char seed[24];
    const auto written = std::to_chars(seed, seed + sizeof seed, GetWorld().GetRandom().GetSeed());
    AssignTweenId(_tweenId, Name(), "Scale");
    _tweenId.append(seed, written.ptr);
    tweens.KillById(_tweenId);
    _thisTransform->SetLocalScale(from);
    tweens.Scale(*_thisTransform, to, duration).SetEase(ease).SetDelay(delay).SetId(_tweenId).OnComplete([this] {
        OnComplete.Invoke();
    });
}

}  // namespace Tovara::Tweens
