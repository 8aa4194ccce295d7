/*
 * Turns the event system's pointer calls into runs of the matching entries in triggers, in list
 * order, after raising onControlPressed.
 */
#include "engine/ui/EventTrigger.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

void EventTrigger::AddListener(EventTriggerType type, Action callback) {
    Entry entry;
    entry.eventID = type;
    entry.callback.AddListener(std::move(callback));
    triggers.push_back(std::move(entry));
}

void EventTrigger::OnEnable() { MarkShown(GetWorld().GetTime().UnscaledTime()); }

// Refusing drags lets the event system's search for a drag handler pass this component and go on
// to a parent.
bool EventTrigger::HandlesPointerEvent(PointerEventType type) const { return type != PointerEventType::Drag; }

void EventTrigger::OnPointerDown(PointerEventData&) { Run(EventTriggerType::PointerDown); }
void EventTrigger::OnPointerUp(PointerEventData&) { Run(EventTriggerType::PointerUp); }
void EventTrigger::OnPointerClick(PointerEventData&) { Run(EventTriggerType::PointerClick); }

void EventTrigger::Run(EventTriggerType type) {
    // Entries appended by a callback wait for the next event.
    const std::size_t count = triggers.size();
    // The signal is raised once per event however many entries match, and not at all when none
    // does.
    const bool acts = std::any_of(triggers.begin(), triggers.end(), [type](const auto& t) { return t.eventID == type; });
    if (acts) GetWorld().System<EventSystem>().onControlPressed.Raise();
    // The size is checked again because a callback may also remove entries.
    for (std::size_t i = 0; i < count && i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke();
}

}  // namespace Engine
