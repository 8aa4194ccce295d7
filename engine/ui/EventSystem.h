#pragma once
// Delivers the pointer to the user interface and answers what lies under a
// screen point. Once per frame, right after the input snapshot, it brings the
// controls' visuals up to date and then:
//   - on a press, finds the topmost graphic under the pointer and, from its
//     object up through the parents, the first object that handles presses
//     (a button, a slider, a toggle, an event trigger); that object receives
//     the press. The topmost graphic blocks everything below it, whether or
//     not anything handles the press.
//   - while held, sends drags to the object that handles them (a slider).
//   - on the release, sends the release to the pressed object, and a click
//     when the pointer is released over the same object it was pressed on.
// A control takes a press only once it has been on screen for appearDelay,
// and a press clicks only a control that was already on screen when the
// press began: taps aimed at what was there before (a finger still tapping
// the field as a result screen comes up) never press a newly shown button.
// Such a press is still blocked by the element it lands on.
// Canvases register themselves while enabled; the event system keeps the root
// canvases in draw order (ascending sort order) for raycasts and drawing.
// Laying out is the costly part, so it happens only when something asks:
// a raycast (every press and release), a drag, or the renderer before it
// draws. A frame without pointer activity lays nothing out.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RaycastResult.h"

#include "engine/core/Event.h"

namespace Engine {

class Canvas;
class Selectable;
class World;

class EventSystem : public WorldSystem {
public:
    // Real seconds a newly shown control waits before it takes presses.
    float appearDelay = 0.4f;
    // Raised whenever a control acts on a press (a button's click, an event
    // trigger's callbacks), before its listeners run: for a click sound.
    Event<> onControlPressed;

    explicit EventSystem(World& world);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    ~EventSystem() override;

    // Clears results and fills them with every active, enabled graphic that is
    // a raycast target under the point on an active screen-space canvas,
    // topmost first. Lays out all canvases first, so it sees this moment's
    // state.
    void RaycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& results);
    bool IsPointerOverAny(glm::vec2 screenPosition);

    // Brings every control's visuals up to date, lays out every canvas and
    // refreshes the draw lists.
    void UpdateLayout();
    // Only the first half of that: sliders' fills, toggles' marks and tints.
    void RefreshControls();
    // The root canvases, back to front, as of the last layout.
    const std::vector<Canvas*>& Canvases() const { return canvases; }

    // Whether the object's pointer handlers have all been on screen for
    // appearDelay, so that a press now would reach them.
    bool TakesPresses(const GameObject& handlerObject) const;
    // Whether a press began over an element of the interface in this frame
    // (taken by a control or blocked by a graphic), even if a release in the
    // same frame has hidden the element since.
    bool PressedOverInterfaceThisFrame() const;

    // The primary pointer as the interface sees it.
    const PointerEventData& Pointer() const { return pointer; }

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    void RegisterSelectable(Selectable& selectable);
    void UnregisterSelectable(Selectable& selectable);

    void OnPhase(FramePhase phase, float dt) override;
    void OnObjectDestroyed(GameObject& object) override;
    void OnComponentDestroyed(Component& component) override;

private:
    void CollectHits(glm::vec2 screenPosition, std::vector<RaycastResult>& results) const;
    void Press(glm::vec2 position);
    void Drag(glm::vec2 position);
    void Release(glm::vec2 position);
    bool ShownBeforePress(const GameObject& handlerObject) const;
    GameObject* TopmostAt(glm::vec2 position);
    static GameObject* FindHandler(GameObject* from, PointerEventType type);
    void Execute(GameObject* target, PointerEventType type);

    World& world;
    std::vector<Canvas*> registered;
    std::vector<Canvas*> canvases;
    std::vector<Selectable*> selectables;
    std::vector<RaycastResult> hits;
    PointerEventData pointer;
    GameObject* executing = nullptr;  // the object whose handlers run now; cleared if it is destroyed
    std::uint64_t nextSerial = 0;
    std::int64_t pressOverInterfaceFrame = -1;  // the frame of the last press that hit an element
};

}  // namespace Engine
