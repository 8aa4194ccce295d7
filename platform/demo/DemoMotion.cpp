/*
 * Animates an object from its accumulated time rather than by small increments: Start stores the
 * resting position, and Update computes angle, height and texture offset afresh from the total.
 */
#include "platform/demo/DemoMotion.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Material.h"

namespace Engine {

void DemoMotion::Start() { origin = GetTransform().LocalPosition(); }

void DemoMotion::Update() {
    const float dt = GetWorld().GetTime().DeltaTime();
    time += dt;
    Transform& t = GetTransform();
    if (spin != glm::vec3(0.0f)) t.SetLocalEulerAngles(spin * time);
    if (bobHeight != 0.0f) t.SetLocalPosition(origin + glm::vec3(0.0f, bobHeight * std::sin(time * bobSpeed), 0.0f));
    // Wrapped to one texture repeat, so the offset stays small: 2 s at 0.6 gives 1.2, stored as
    // 0.2.
    if (scroll) scroll->mainTextureOffset.y = std::fmod(time * scrollSpeed, 1.0f);
}

}  // namespace Engine
