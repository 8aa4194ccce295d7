#pragma once
// A control that runs its click listeners when the player presses and
// releases the pointer over it, while it is interactable.
#include "engine/core/AuthoredEvent.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable {
public:
    AuthoredEvent onClick;

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Engine
