/*
 * Carries visibility and scale from a source graphic to the one on this object. Awake stores the
 * authored alpha before the first Follow overwrites it.
 */
#include "UI/FadeWith.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Tovara {

void FadeWith::Awake() {
    backing = GetComponent<Engine::Graphic>();
    if (backing) {
        ownAlpha = backing->Color().a;
        backing->raycastTarget = false;
    }
    Follow();
}

void FadeWith::Follow() {
    if (!backing || !source) return;
    glm::vec4 c = backing->Color();
    // A text with no words shows nothing, whatever its colour: its backing neither.
    const auto* text = dynamic_cast<const Engine::Text*>(source);
    const bool shown = source->IsActiveAndEnabled() && !(text && text->text.empty());
    // Starting from the stored alpha keeps the fade from compounding each frame: 0.5 behind a
    // source drawn at 0.5 stays at 0.25.
    c.a = shown ? ownAlpha * source->DrawColor().a : 0.0f;
    backing->SetColor(c);
    const Engine::Transform& scale = scaleFrom ? scaleFrom->GetTransform() : source->GetTransform();
    GetTransform().SetLocalScale(scale.LocalScale());
}

}  // namespace Tovara
