/*
 * Swings an arrow with an endless tween and reads its rotation back each frame to choose a
 * multiplier and a matching image colour.
 */
#include "UI/UIs/AdWheelArrow.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace Tovara {

void AdWheelArrow::Run() {
    Engine::Transform& arrow = GetTransform();
    Engine::TweenManager& tweens = GetWorld().System<Engine::TweenManager>();
    tweens.KillTarget(&arrow);
    arrow.SetLocalEulerAngles({0.0f, 0.0f, kSweepAngle});
    tweens.LocalRotate(arrow, glm::vec3(0.0f, 0.0f, -kSweepAngle), kSweepDuration)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetEase(Engine::Ease::InOutQuad);
}

int AdWheelArrow::MultiplierFor(float quaternionZ) {
    // The sign only tells the side, so it is dropped: 90 degrees gives about 0.707 and so 2, 45
    // degrees about 0.383 and so 4, upright 0 and so 8.
    const float z = std::abs(quaternionZ);
    if (z > kX2Edge) return 2;
    if (z > kX4Edge) return 4;
    return 8;
}

void AdWheelArrow::Update() {
    multiplier = MultiplierFor(GetTransform().LocalRotation().z);
    if (!insideImage) return;
    insideImage->SetColor(multiplier == 2 ? x2Color : multiplier == 4 ? x4Color : x8Color);
}

}  // namespace Tovara
