/*
 * Flips a boolean on a click and shows it through the mark's alpha. Both setters and the click
 * share Set, which ignores an unchanged state and updates the mark before raising the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace Engine {

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::SetMarkGraphic(Graphic* mark) {
    graphic = mark;
    ShowMark();
}

void Toggle::Set(bool value, bool notify) {
    if (isOn == value) return;
    isOn = value;
    ShowMark();
    if (notify) onValueChanged.Raise(isOn);
}

void Toggle::ShowMark() {
    if (graphic) graphic->SetRendererAlpha(isOn ? 1.0f : 0.0f);
}

bool Toggle::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::Click || Selectable::HandlesPointerEvent(type);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (CanAct()) SetIsOn(!isOn);
}

void Toggle::ForgetComponent(const Component& gone) {
    Selectable::ForgetComponent(gone);
    // The mark is not owned, so it is dropped before ShowMark can use it again.
    if (graphic == &gone) graphic = nullptr;
}

void Toggle::Refresh() {
    Selectable::Refresh();
    ShowMark();
}

}  // namespace Engine
