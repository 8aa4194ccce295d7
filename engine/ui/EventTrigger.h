#pragma once
// Runs authored callbacks on pointer events over its object: pressed, released,
// clicked. It takes those events for its object whether or not an entry asks
// for them, like any other pointer handler.
#include <deque>

#include "engine/core/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick };

class EventTrigger : public Component, public PointerHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        AuthoredEvent callback;
    };

    // A deque, so that a callback may append entries without moving the one running.
    std::deque<Entry> triggers;

    // Appends an entry of the given type with one callback.
    void AddListener(EventTriggerType type, Action callback);

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Run(EventTriggerType type);
};

}  // namespace Engine
