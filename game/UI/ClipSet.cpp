/*
 * Prepares a clip player with its clips and an alpha sink.
 */
#include "UI/ClipSet.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Tovara {

void ClipSet::Awake() {
    if (!player) player = GetComponent<Engine::ClipPlayer>();
    if (!player) return;
    // A clip whose name the player already has is skipped, so the player's own stays.
    for (const Engine::AnimationClip& clip : clips)
        if (!player->HasClip(clip.name)) player->AddClip(clip);
    player->alphaSink = [](Engine::Transform& target, float alpha) {
        // Only alpha changes; a target without a graphic is ignored.
        if (auto* graphic = target.GetGameObject().GetComponent<Engine::Graphic>()) {
            glm::vec4 color = graphic->Color();
            color.a = alpha;
            graphic->SetColor(color);
        }
    };
}

}  // namespace Tovara
