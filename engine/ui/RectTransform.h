#pragma once
// The rectangle of a user-interface element, placed inside its parent's
// rectangle by anchors, pivot, anchored position and size delta (all in the
// canvas's reference units). It sits beside the object's Transform and drives
// the Transform's local x and y, so that:
//   - on a screen-space canvas the world position of an element is its pivot
//     in screen pixels (origin bottom left, y up, as the input reports them);
//   - moving the Transform (a tween, say) moves the element, and the anchored
//     position follows;
//   - the element's own local scale and rotation, and those of its parents,
//     scale and turn its rectangle, its hit area included.
// Layout runs in passes (EventSystem::UpdateLayout, once per frame and before
// every raycast); the "fresh" queries below lay out the element and its
// parents on the spot. A pass works out an element's rectangle and matrix
// again only when something they are made of changed since the element's last
// layout: its own placement values, its Transform's local values, or its
// parent's layout (seen by the parent's LayoutVersion). Otherwise the last
// results stand, bit for bit what they would be worked out again.
#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Graphic;

class RectTransform : public Component {
public:
    // The rectangle of an object, if it has one. Cheaper than GetComponent on
    // the layout's hot path.
    static RectTransform* Of(const GameObject& object);

    // Fractions of the parent's rectangle; equal anchors pin the element to a
    // point, different anchors stretch it with the parent.
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    // The point of the element (as a fraction of its size) that the anchored
    // position places, and around which it scales and turns.
    glm::vec2 pivot{0.5f};
    // The size added to the distance between the anchors.
    glm::vec2 sizeDelta{100.0f};
    // The pivot's offset from the anchors' reference point, in reference
    // units. Read it through AnchoredPosition(), which also sees a move of the
    // Transform since the last layout; SetAnchoredPosition moves the Transform
    // at once, a direct write waits for the next layout.
    glm::vec2 anchoredPosition{0.0f};

    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);

    // Fills the parent's rectangle exactly.
    void Stretch() {
        anchorMin = glm::vec2(0.0f);
        anchorMax = glm::vec2(1.0f);
        sizeDelta = glm::vec2(0.0f);
        SetAnchoredPosition(glm::vec2(0.0f));
    }

    // Fresh queries: the element and its parents are laid out first.
    void ForceUpdate();
    Rect ScreenRect();         // bounds in pixels (screen-space canvases)
    glm::vec2 ScreenCenter();  // the centre of the rectangle in pixels; where a player taps it
    // World corners: bottom left, top left, top right, bottom right. In pixels
    // (z = 0) on a screen-space canvas, in world units on a world-space one.
    void GetWorldCorners(std::array<glm::vec3, 4>& corners);

    // As of the last layout, for a renderer that has just run a layout pass.
    const Rect& GetRect() const { return rect; }  // in the element's own units, relative to its pivot
    const glm::mat4& LocalToWorldMatrix() const { return localToWorld; }
    void GetLaidOutWorldCorners(std::array<glm::vec3, 4>& corners) const;
    Rect LaidOutScreenRect() const;
    // Whether the screen point lies inside the laid-out rectangle.
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    // The screen point in the element's own units (relative to its pivot);
    // false when the element is squashed to nothing.
    bool ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const;

    // Layout steps, called by the canvas and by ForceUpdate.
    void LayOutIn(const RectTransform& parent);
    void LayOutAsScreenRoot(glm::vec2 screenSize, float scaleFactor);
    void LayOutFree();  // a rectangle of sizeDelta around the pivot, placed by the Transform alone

    // Changes whenever a layout gives the rectangle or its matrix a new value,
    // and only then, so that what is worked out from them (a child's layout)
    // can tell they still hold. Never 0 once laid out, never a value another
    // element has had.
    std::uint64_t LayoutVersion() const { return layoutVersion; }
    // How many times this element's rectangle and matrix were worked out
    // again rather than kept; for tests of the layout's reuse.
    std::uint64_t LayoutCount() const { return layoutCount; }

    // The graphic on the same object, if any (a graphic links itself here).
    Graphic* GetGraphic() const { return graphic; }

private:
    friend class Graphic;

    // From the last layout: the anchors' reference point in the parent's
    // units, the local x and y written to the Transform, and the parent.
    glm::vec2 anchorReference{0.0f};
    glm::vec2 writtenPosition{0.0f};
    const RectTransform* laidOutParent = nullptr;
    bool laidOut = false;

    // Everything an element's layout inside its parent is made of, as of its
    // last layout: compared bit for bit, so that a kept result is exactly the
    // one a new layout would give.
    struct LayoutInputs {
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, sizeDelta{0.0f}, anchoredPosition{0.0f};
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 localScale{0.0f};
        std::uint64_t parentVersion = 0;
    };
    LayoutInputs CurrentInputs(const RectTransform& parent) const;
    // Stores the new rectangle and matrix, with a new version if they differ.
    void Publish(const Rect& newRect, const glm::mat4& newMatrix);

    Rect rect{glm::vec2(-50.0f), glm::vec2(100.0f)};
    glm::mat4 localToWorld{1.0f};
    LayoutInputs lastInputs;
    std::uint64_t layoutVersion = 0;
    std::uint64_t layoutCount = 0;
    Graphic* graphic = nullptr;
};

}  // namespace Engine
