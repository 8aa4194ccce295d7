/*
 * Keeps a number inside a range and mirrors it into the anchors of a fill and a handle. Changes of
 * value, range or rounding go through Set, which clamps, ignores an unchanged result, redraws and,
 * if asked, raises the event. A press or drag becomes a fraction of the track in SetFromPointer
 * and reaches Set by way of SetNormalizedValue. Refresh picks up fields written directly.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Slider::SetValue(float newValue) { Set(newValue, true); }
void Slider::SetValueWithoutNotify(float newValue) { Set(newValue, false); }

float Slider::NormalizedValue() const {
    // An empty range would divide by zero, so it counts as fraction 0.
    if (std::abs(maxValue - minValue) < 1e-6f) return 0.0f;
    // Also works for a reversed range: minimum 10, maximum 0 and value 4 give -6 / -10 = 0.6.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) { SetValue(minValue + (maxValue - minValue) * fraction); }

void Slider::SetMinValue(float min) {
    minValue = min;
    Set(value, true);
    // Set returns early when the value stays the same, but its fraction still moves with the
    // range: 5 is 0.5 of 0..10 and 0.25 of 0..20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float max) {
    maxValue = max;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection newDirection) {
    direction = newDirection;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect = rect;
    UpdateVisuals();
}

float Slider::Clamp(float input) const {
    // A minimum above the maximum still gives a value between the two.
    float clamped = std::clamp(input, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) clamped = std::round(clamped);
    return clamped;
}

void Slider::Set(float input, bool notify) {
    const float clamped = Clamp(input);
    // The value is stored before the event is raised, so a listener that sets the same value again
    // stops here.
    if (clamped == value) return;
    value = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(value);
}

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const float fraction = NormalizedValue();
    const int axis = Axis();
    if (fillRect) {
        glm::vec2 low(0.0f), high(1.0f);
        Image* fillImage = fillRect->GetComponent<Image>();
        // A filled image cuts itself off, so its rectangle keeps the full 0..1 anchors.
        if (fillImage && fillImage->type == ImageType::Filled) {
            fillImage->SetFillAmount(fraction);
        } else if (Reversed()) {
            // At fraction 0.3 the fill spans 0.7..1, growing from the far end.
            low[axis] = 1.0f - fraction;
        } else {
            high[axis] = fraction;
        }
        fillRect->anchorMin = low;
        fillRect->anchorMax = high;
    }
    if (handleRect) {
        glm::vec2 low(0.0f), high(1.0f);
        // Equal anchors pin the handle to one point along the axis; across it, the handle's
        // anchors span the track.
        low[axis] = high[axis] = Reversed() ? 1.0f - fraction : fraction;
        handleRect->anchorMin = low;
        handleRect->anchorMax = high;
    }
}

bool Slider::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::Drag || Selectable::HandlesPointerEvent(type);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (CanAct()) SetFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (CanAct()) SetFromPointer(eventData.position);
}

void Slider::SetFromPointer(glm::vec2 screenPosition) {
    // The track is the parent of the handle, else of the fill, else the slider itself.
    RectTransform* track = nullptr;
    for (RectTransform* part : {handleRect, fillRect}) {
        if (track || !part) continue;
        if (Transform* parent = part->GetTransform().Parent())
            track = parent->GetGameObject().GetComponent<RectTransform>();
    }
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    // Must come before the conversion and GetRect, which both depend on the current layout.
    track->ForceUpdate();
    glm::vec2 local;
    if (!track->ScreenPointToLocal(screenPosition, local)) return;
    const Rect& area = track->GetRect();
    const int axis = Axis();
    if (area.size[axis] <= 0.0f) return;
    // With min -50 and size 200, a local 30 gives 80 / 200 = 0.4, or 0.6 when reversed. The clamp
    // holds drags past an end at that end.
    const float along = std::clamp((local[axis] - area.min[axis]) / area.size[axis], 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - along : along);
}

void Slider::ForgetComponent(const Component& gone) {
    Selectable::ForgetComponent(gone);
    // The rectangles are not owned; a pointer left behind would be used by the next UpdateVisuals.
    if (fillRect == &gone) fillRect = nullptr;
    if (handleRect == &gone) handleRect = nullptr;
}

void Slider::Refresh() {
    Selectable::Refresh();
    // Bypasses Set, so no event is raised and the redraw happens even if the value is unchanged.
    value = Clamp(value);
    UpdateVisuals();
}

}  // namespace Engine
