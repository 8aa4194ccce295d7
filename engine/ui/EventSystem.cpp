#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {

EventSystem::EventSystem(World& w) : world(w) {
    registered.reserve(32);
    canvases.reserve(32);
    selectables.reserve(128);
    hits.reserve(64);
    world.Hook(FramePhase::EarlyUpdate, *this);
}

EventSystem::~EventSystem() = default;

void EventSystem::RegisterCanvas(Canvas& canvas) {
    // A second registration is ignored and keeps the serial; a canvas that was unregistered and
    // comes back gets a new, higher one and goes above others of equal sort order.
    if (std::find(registered.begin(), registered.end(), &canvas) != registered.end()) return;
    canvas.registrationSerial = nextSerial++;
    registered.push_back(&canvas);
}

void EventSystem::UnregisterCanvas(Canvas& canvas) {
    std::erase(registered, &canvas);
    // The sorted list of the last layout is purged too, since OnComponentDestroyed walks it
    // between layouts.
    std::erase(canvases, &canvas);
}

void EventSystem::RegisterSelectable(Selectable& selectable) {
    if (std::find(selectables.begin(), selectables.end(), &selectable) == selectables.end())
        selectables.push_back(&selectable);
}

void EventSystem::UnregisterSelectable(Selectable& selectable) { std::erase(selectables, &selectable); }

void EventSystem::RefreshControls() {
    for (Selectable* selectable : selectables) selectable->Refresh();
}

void EventSystem::UpdateLayout() {
    // Controls first: a slider's fill moves with its value before the rectangles are laid out.
    RefreshControls();
    canvases.clear();
    for (Canvas* canvas : registered)
        if (canvas->IsRootCanvas()) canvases.push_back(canvas);
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        // The serial settles ties, as std::sort does not keep equal elements in order: the canvas
        // registered later lies on top.
        return a->registrationSerial < b->registrationSerial;
    });
    for (Canvas* canvas : canvases) canvas->Rebuild();
}

void EventSystem::RaycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& results) {
    results.clear();
    UpdateLayout();
    CollectHits(screenPosition, results);
}

bool EventSystem::IsPointerOverAny(glm::vec2 screenPosition) {
    RaycastAll(screenPosition, hits);
    return !hits.empty();
}

void EventSystem::CollectHits(glm::vec2 screenPosition, std::vector<RaycastResult>& results) const {
    // Both lists are walked backwards, so the first hit is the topmost: with sort orders 0 and 5,
    // hits on the 5 come first, led by the graphic drawn last.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        // World-space canvases are laid out but give no hits here.
        if (canvas.renderMode != RenderMode::ScreenSpaceOverlay) continue;
        const std::vector<Graphic*>& graphics = canvas.Graphics();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic& graphic = **g;
            if (!graphic.raycastTarget || !graphic.IsActiveAndEnabled()) continue;
            if (!graphic.GetRectTransform().ContainsScreenPoint(screenPosition)) continue;
            results.push_back(RaycastResult{&graphic.GetGameObject(), &graphic, &canvas, graphic.Depth(),
                                            canvas.sortOrder, screenPosition});
        }
    }
}

void EventSystem::OnPhase(FramePhase phase, float) {
    if (phase != FramePhase::EarlyUpdate) return;
    RefreshControls();
    const Input& input = world.GetInput();
    const glm::vec2 position = input.PointerPosition();
    if (input.PointerDown() && input.PointerUp() && input.PointerHeld()) {
        // The previous press ended and a new one began within this frame. The
        // snapshot only knows where the new press is; the old one is released
        // where it was last seen.
        Release(pointer.position);
        Press(position);
        return;
    }
    // A tap that starts and ends within one frame has down and up set but held clear, so it runs
    // Press, then Release, and can still click.
    if (input.PointerDown()) Press(position);
    // Drag also runs in the release frame, before Release, so the dragged control gets the final
    // position ahead of the up event.
    if (pointer.pointerDrag && (input.PointerHeld() || input.PointerUp())) Drag(position);
    if (input.PointerUp()) Release(position);
}

GameObject* EventSystem::TopmostAt(glm::vec2 position) {
    RaycastAll(position, hits);
    if (hits.empty()) {
        pointer.pointerCurrentRaycast = RaycastResult{};
        return nullptr;
    }
    pointer.pointerCurrentRaycast = hits.front();
    return hits.front().gameObject;
}

namespace {

// The handlers of an object that are active and enabled, in component order.
template <class Visit>
void ForEachHandler(const GameObject& object, Visit&& visit) {
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (const auto* handler = dynamic_cast<const PointerHandler*>(component.get())) visit(*handler);
    }
}

// Frame times are summed in floating point: a control shown exactly
// appearDelay ago counts as shown that long.
constexpr double kTimeSlack = 1e-4;

}  // namespace

bool EventSystem::TakesPresses(const GameObject& handlerObject) const {
    const double now = world.GetTime().UnscaledTime();
    bool live = true;
    ForEachHandler(handlerObject, [&](const PointerHandler& handler) {
        if (now - handler.ShownSince() + kTimeSlack < appearDelay) live = false;
    });
    return live;
}

bool EventSystem::PressedOverInterfaceThisFrame() const {
    return pressOverInterfaceFrame == world.GetTime().FrameCount();
}

bool EventSystem::ShownBeforePress(const GameObject& handlerObject) const {
    bool before = true;
    ForEachHandler(handlerObject, [&](const PointerHandler& handler) {
        if (handler.ShownSince() >= pointer.pressTime) before = false;
    });
    return before;
}

void EventSystem::Press(glm::vec2 position) {
    pointer = PointerEventData{};
    pointer.position = position;
    pointer.pressPosition = position;
    pointer.pressTime = world.GetTime().UnscaledTime();
    pointer.eligibleForClick = true;
    GameObject* over = TopmostAt(position);
    if (!over) return;
    pressOverInterfaceFrame = world.GetTime().FrameCount();
    pointer.rawPointerPress = over;
    GameObject* pressed = FindHandler(over, PointerEventType::Down);
    // An object that only handles clicks still takes the press, so that
    // releasing over it clicks it.
    GameObject* taker = pressed ? pressed : FindHandler(over, PointerEventType::Click);
    GameObject* dragged = FindHandler(over, PointerEventType::Drag);
    // A control that has only just come on screen lets the press die on it.
    if (taker && !TakesPresses(*taker)) return;
    if (dragged && !TakesPresses(*dragged)) dragged = nullptr;
    pointer.pointerPress = taker;
    pointer.pointerDrag = dragged;
    if (pressed) Execute(pressed, PointerEventType::Down);
}

void EventSystem::Drag(glm::vec2 position) {
    if (position == pointer.position) return;
    UpdateLayout();  // the dragged control reads the pointer against its laid-out rectangle
    pointer.delta = position - pointer.position;
    pointer.position = position;
    Execute(pointer.pointerDrag, PointerEventType::Drag);
}

void EventSystem::Release(glm::vec2 position) {
    pointer.delta = position - pointer.position;
    pointer.position = position;
    if (pointer.pointerPress) Execute(pointer.pointerPress, PointerEventType::Up);
    GameObject* over = TopmostAt(position);
    GameObject* clickTarget = over ? FindHandler(over, PointerEventType::Click) : nullptr;
    // A control hidden and shown again while the press was held is not the
    // one the press was aimed at.
    if (pointer.pointerPress && pointer.pointerPress == clickTarget && pointer.eligibleForClick &&
        ShownBeforePress(*pointer.pointerPress))
        Execute(pointer.pointerPress, PointerEventType::Click);
    pointer.pointerPress = nullptr;
    pointer.rawPointerPress = nullptr;
    pointer.pointerDrag = nullptr;
    pointer.eligibleForClick = false;
}

GameObject* EventSystem::FindHandler(GameObject* from, PointerEventType type) {
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent()) {
        for (const auto& component : t->GetGameObject().Components()) {
            // A disabled component is passed over and the climb goes on, so an ancestor can take
            // the event instead.
            if (!component->IsActiveAndEnabled()) continue;
            const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
            if (handler && handler->HandlesPointerEvent(type)) return &t->GetGameObject();
        }
    }
    return nullptr;
}

void EventSystem::Execute(GameObject* target, PointerEventType type) {
    if (!target) return;
    executing = target;
    // Index loop: a handler may add components; the object may even be
    // destroyed by one, which OnObjectDestroyed reports by clearing executing.
    for (std::size_t i = 0; executing && i < target->Components().size(); ++i) {
        // The loop tests executing before it touches target, which may dangle once a handler has
        // destroyed the object.
        Component* component = target->Components()[i].get();
        if (!component->IsActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<PointerHandler*>(component);
        if (!handler || !handler->HandlesPointerEvent(type)) continue;
        switch (type) {
            case PointerEventType::Down: handler->OnPointerDown(pointer); break;
            case PointerEventType::Up: handler->OnPointerUp(pointer); break;
            case PointerEventType::Click: handler->OnPointerClick(pointer); break;
            case PointerEventType::Drag: handler->OnDrag(pointer); break;
        }
    }
    executing = nullptr;
}

void EventSystem::OnObjectDestroyed(GameObject& object) {
    if (executing == &object) executing = nullptr;
    // Clearing pointerPress drops the pending up and click; clearing pointerDrag below ends the
    // drag while the press itself goes on.
    if (pointer.pointerPress == &object) pointer.pointerPress = nullptr;
    if (pointer.rawPointerPress == &object) pointer.rawPointerPress = nullptr;
    if (pointer.pointerDrag == &object) pointer.pointerDrag = nullptr;
    if (pointer.pointerCurrentRaycast.gameObject == &object) pointer.pointerCurrentRaycast = RaycastResult{};
    std::erase_if(hits, [&](const RaycastResult& hit) { return hit.gameObject == &object; });
}

void EventSystem::OnComponentDestroyed(Component& component) {
    // Nothing may keep a graphic or a rectangle that is gone: not a draw list
    // (even before the next layout), not a control that shows its state on it.
    if (auto* graphic = dynamic_cast<Graphic*>(&component))
        for (Canvas* canvas : canvases) std::erase(canvas->graphics, graphic);
    for (Selectable* selectable : selectables) selectable->ForgetComponent(component);
}

}  // namespace Engine
