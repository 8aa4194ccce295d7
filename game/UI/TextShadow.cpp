/*
 * Mirrors a source text onto the text of this object. Awake finds the shadow's own components and
 * follows once at once, so the copy is in place before the first LateUpdate.
 */
#include "UI/TextShadow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tovara {

void TextShadow::Awake() {
    shadow = GetComponent<Engine::Text>();
    rect = GetComponent<Engine::RectTransform>();
    if (shadow) shadow->raycastTarget = false;  // a shadow never catches a touch meant for what lies under it
    Follow();
}

void TextShadow::Follow() {
    if (!shadow || !source) return;
    if (shadow->text != source->text) shadow->text.assign(source->text);  // no copy while the words stay
    shadow->font = source->font;
    shadow->fontSize = source->fontSize;
    shadow->bold = source->bold;
    shadow->alignment = source->alignment;

    const bool shown = source->IsActiveAndEnabled();
    glm::vec4 c = color;
    // c is a fresh copy of color on each call, so the factor does not build up: 0.5 under a source
    // drawn at 0.4 gives 0.2.
    c.a *= shown ? source->DrawColor().a : 0.0f;
    shadow->SetColor(c);

    // Without a rectangle on both sides only the layout is skipped.
    if (auto* from = source->GetComponent<Engine::RectTransform>(); from && rect) {
        rect->anchorMin = from->anchorMin;
        rect->anchorMax = from->anchorMax;
        rect->pivot = from->pivot;
        rect->sizeDelta = from->sizeDelta;
        rect->SetAnchoredPosition(from->AnchoredPosition() + offset);
    }
    GetTransform().SetLocalScale(source->GetTransform().LocalScale());
}

}  // namespace Tovara
