#pragma once
// Implemented by the user-interface components that react to the pointer. The
// event system looks for the first object, from the element hit up through its
// parents, that has an active and enabled component handling the event, and
// sends the event to every such component of that object.
#include "engine/ui/PointerEventData.h"

namespace Engine {

enum class PointerEventType { Down, Up, Click, Drag };

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPointerEvent(PointerEventType type) const = 0;
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
};

}  // namespace Engine
