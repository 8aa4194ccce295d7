/*
 * Turns a control's interactable flag and press flag into a tint on its target graphic. Pointer
 * events, setters and enabling all end in RefreshTint, which works the colour out afresh from
 * CurrentState. Awake registers the control with the event system, and OnDestroy takes it out
 * again.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Selectable::SetInteractable(bool value) {
    interactable = value;
    RefreshTint();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The graphic being let go returns to white, since nothing here would tint it again and it
    // would keep the last state's colour.
    if (targetGraphic && targetGraphic != graphic) targetGraphic->SetTint(glm::vec4(1.0f));
    targetGraphic = graphic;
    RefreshTint();
}

SelectionState Selectable::CurrentState() const {
    // Disabled wins over a held press: a control switched off while held shows disabledColor, and
    // pressedColor again if switched back on before the release.
    if (!interactable) return SelectionState::Disabled;
    if (pointerDown) return SelectionState::Pressed;
    return SelectionState::Normal;
}

void Selectable::Refresh() { RefreshTint(); }

void Selectable::ForgetComponent(const Component& gone) {
    if (targetGraphic == &gone) targetGraphic = nullptr;
}

bool Selectable::HandlesPointerEvent(PointerEventType type) const {
    return type == PointerEventType::Down || type == PointerEventType::Up;
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown = true;
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown = false;
    RefreshTint();
}

void Selectable::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    GetWorld().System<EventSystem>().RegisterSelectable(*this);
}

void Selectable::OnEnable() {
    MarkShown(GetWorld().GetTime().UnscaledTime());
    Refresh();
}

void Selectable::OnDisable() {
    // A release may not arrive while disabled, so the press is dropped here; otherwise the control
    // could come back looking pressed.
    pointerDown = false;
    if (targetGraphic && transition == SelectableTransition::ColorTint) targetGraphic->SetTint(glm::vec4(1.0f));
}

void Selectable::OnDestroy() {
    if (EventSystem* events = GetWorld().FindSystem<EventSystem>()) events->UnregisterSelectable(*this);
}

void Selectable::RefreshTint() {
    // Without this check a refresh of a disabled control would undo the white set by OnDisable.
    if (!targetGraphic || !IsActiveAndEnabled()) return;
    if (transition != SelectableTransition::ColorTint) {
        targetGraphic->SetTint(glm::vec4(1.0f));
        return;
    }
    glm::vec4 tint = colors.normalColor;
    switch (CurrentState()) {
        case SelectionState::Normal: tint = colors.normalColor; break;
        case SelectionState::Pressed: tint = colors.pressedColor; break;
        case SelectionState::Disabled: tint = colors.disabledColor; break;
    }
    targetGraphic->SetTint(tint * colors.colorMultiplier);
}

}  // namespace Engine
