#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle that
// stretches from the start of the track to the value (or, when the fill
// rectangle holds a filled image, by that image's fill amount) and by an
// optional handle at the value. Pressing or dragging on the track sets the
// value while the slider is interactable.
//
// The fields are the authored state; SetValue and the other setters clamp,
// move the fill and report the change at once, while a field written
// directly is clamped and shown (without a report) at the next layout pass.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    SliderDirection direction = SliderDirection::LeftToRight;
    // The fill's rectangle; its parent is the track.
    RectTransform* fillRect = nullptr;
    // The handle's rectangle; its parent is the track the handle slides in.
    RectTransform* handleRect = nullptr;

    // Raised with the new value whenever SetValue or the pointer changes it.
    Event<float> onValueChanged;

    float Value() const { return value; }
    // Clamped to the range (and rounded with whole numbers); reports a change.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    float NormalizedValue() const;  // 0 at the minimum, 1 at the maximum
    void SetNormalizedValue(float fraction);

    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetWholeNumbers(bool whole);
    void SetDirection(SliderDirection newDirection);
    RectTransform* FillRect() const { return fillRect; }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return handleRect; }
    void SetHandleRect(RectTransform* rect);

    // Moves the fill and the handle to the current value.
    void UpdateVisuals();

    void Refresh() override;
    void ForgetComponent(const Component& gone) override;
    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    float Clamp(float input) const;
    void Set(float input, bool notify);
    int Axis() const;
    bool Reversed() const;
    void SetFromPointer(glm::vec2 screenPosition);
};

}  // namespace Engine
