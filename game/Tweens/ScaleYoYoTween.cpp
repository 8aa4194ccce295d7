/*
 * Restarts an endless pulse on each activation. Tweens on the transform are killed before the
 * scale returns to 1, and the new tween comes last, since it is given only an end scale.
 */
#include "Tweens/ScaleYoYoTween.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace Tovara::Tweens {

namespace {
constexpr float PulseScale = 1.2f;
constexpr float PulseSeconds = 0.6f;
}  // namespace

void ScaleYoYoTween::OnEnable() {
    GetWorld().System<Engine::TweenManager>().KillTarget(&GetTransform());
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    StartTween();
}

void ScaleYoYoTween::StartTween() {
    GetWorld()
        .System<Engine::TweenManager>()
        .Scale(GetTransform(), glm::vec3(PulseScale), PulseSeconds)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetEase(ease);
}

}  // namespace Tovara::Tweens
