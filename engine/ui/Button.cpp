/*
 * Answers a click by raising the EventSystem's press event, then this button's own onClick.
 */
#include "engine/ui/Button.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

bool Button::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::Click || Selectable::HandlesPointerEvent(type);
}

void Button::OnPointerClick(PointerEventData&) {
    // A click while CanAct() is false raises neither event.
    if (!CanAct()) return;
    GetWorld().System<EventSystem>().onControlPressed.Raise();
    onClick.Invoke();
}

}  // namespace Engine
