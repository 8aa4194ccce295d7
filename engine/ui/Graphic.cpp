/*
 * Ties a graphic to its object's RectTransform, adding one when it is missing, so that layout code
 * can reach the graphic without a component search.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform& Graphic::GetRectTransform() {
    if (!rectTransform) {
        rectTransform = GetComponent<RectTransform>();
        if (!rectTransform) rectTransform = &GetGameObject().AddComponent<RectTransform>();
    }
    return *rectTransform;
}

void Graphic::Awake() { GetRectTransform().graphic = this; }

void Graphic::OnDestroy() {
    // A later graphic on the object may have replaced the link.
    if (rectTransform && rectTransform->graphic == this) rectTransform->graphic = nullptr;
}

}  // namespace Engine
