#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle that
// stretches from the start of the track to the value (or, when the fill
// rectangle holds a filled image, by that image's fill amount) and by an
// optional handle at the value. Pressing or dragging on the track sets the
// value while the slider is interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    // Raised with the new value whenever the value changes through SetValue
    // or the pointer.
    Event<float> onValueChanged;

    float Value() const { return value; }
    void SetValue(float newValue);  // clamped (and rounded with whole numbers), raises onValueChanged on change
    void SetValueWithoutNotify(float newValue);
    float NormalizedValue() const;  // 0 at the minimum, 1 at the maximum
    void SetNormalizedValue(float fraction);

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetMinValue(float min);
    void SetMaxValue(float max);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool whole);

    SliderDirection Direction() const { return direction; }
    void SetDirection(SliderDirection value);

    // The fill's rectangle; its parent is the track.
    RectTransform* FillRect() const { return fillRect; }
    void SetFillRect(RectTransform* rect);
    // The handle's rectangle; its parent is the track the handle slides in.
    RectTransform* HandleRect() const { return handleRect; }
    void SetHandleRect(RectTransform* rect);

    // Moves the fill and the handle to the current value.
    void UpdateVisuals();

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void ForgetComponent(const Component& gone) override;

protected:
    void OnEnable() override;

private:
    float Clamp(float input) const;
    void Set(float input, bool notify);
    int Axis() const;
    bool Reversed() const;
    void SetFromPointer(glm::vec2 screenPosition);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
};

}  // namespace Engine
