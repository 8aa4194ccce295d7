/*
 * Animates a pooled label with two tweens aimed at different targets: one fades the label's alpha,
 * the other punches the transform's scale. The punch also drives the rise on each update and hands
 * the object back to the pool when it completes. Both have to be ended before a replay or a
 * disable, or a leftover callback could act on the label's next use.
 */
#include "Managers/DynamicText.h"

#include <glm/geometric.hpp>

#include "Data/Object/OPrefabInfo.h"
#include "Managers/GameManager.h"
#include "Managers/PoolManager.h"
#include "engine/core/World.h"
#include "engine/render/Text3D.h"
#include "engine/tween/TweenManager.h"

namespace Tovara {

void DynamicText::KillTweens() {
    auto& tweens = GetWorld().System<Engine::TweenManager>();
    if (textLabel) tweens.KillTarget(textLabel);
    tweens.KillTarget(&GetTransform());
}

void DynamicText::Play(std::string_view context, glm::vec4 startColor, glm::vec3 startPos, glm::vec3 lookAt,
                       float fontSize, float riseSpeed) {
    KillTweens();
    Engine::Transform& t = GetTransform();
    t.SetLocalScale(glm::vec3(1.0f));
    textLabel->text.assign(context);
    textLabel->fontSize = fontSize;
    textLabel->color = startColor;
    t.SetPosition(startPos);
    // A vector shorter than about 0.00001 gives no usable heading, so the text then keeps the
    // rotation it had.
    if (glm::dot(lookAt, lookAt) >= 1e-10f) t.LookAt(lookAt);

    auto& tweens = GetWorld().System<Engine::TweenManager>();
    Engine::Text3D* label = textLabel;
    tweens.To([label] { return label->color; }, [label](glm::vec4 c) { label->color = c; },
              glm::vec4(startColor.r, startColor.g, startColor.b, 0.0f), 1.0f)
        .SetDelay(0.3f)
        .SetTarget(label);
    tweens.PunchScale(t, glm::vec3(0.3f), 1.0f, 7, 1.0f)
        .OnUpdate([this, riseSpeed] {
            Engine::Transform& self = GetTransform();
            self.Translate(self.Up() * (riseSpeed * GetWorld().GetTime().DeltaTime()));
        })
        .OnComplete([this] { GameManager::Instance->PoolManager().RePoolObject(prefab); });
}

void DynamicText::OnDisable() {
    // Returned to the pool early (a level clear): its animation ends with it.
    KillTweens();
}

}  // namespace Tovara
