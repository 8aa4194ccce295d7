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
    // When the handler last came on screen (its object became active and
    // enabled), in real seconds since start; the event system lets a handler
    // take presses only once it has been on screen a moment.
    double ShownSince() const { return shownSince; }
    virtual bool HandlesPointerEvent(PointerEventType type) const = 0;
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}

protected:
    // Called by the implementing component when it is enabled.
    void MarkShown(double now) { shownSince = now; }

private:
    double shownSince = 0;
};

}  // namespace Engine
