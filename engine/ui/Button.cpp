/*
 * Adds clicks to the pointer events a Selectable handles, invoking onClick only while CanAct()
 * holds.
 */
#include "engine/ui/Button.h"

namespace Engine {

bool Button::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::Click || Selectable::HandlesPointerEvent(type);
}

void Button::OnPointerClick(PointerEventData&) {
    if (CanAct()) onClick.Invoke();
}

}  // namespace Engine
