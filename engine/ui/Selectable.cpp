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
    if (targetGraphic && targetGraphic != graphic) targetGraphic->SetTint(glm::vec4(1.0f));
    targetGraphic = graphic;
    targetChosen = true;
    RefreshTint();
}

void Selectable::SetColors(const ColorBlock& value) {
    colors = value;
    RefreshTint();
}

void Selectable::SetTransition(SelectableTransition value) {
    transition = value;
    if (targetGraphic && transition == SelectableTransition::None) targetGraphic->SetTint(glm::vec4(1.0f));
    RefreshTint();
}

SelectionState Selectable::CurrentState() const {
    if (!interactable) return SelectionState::Disabled;
    if (pointerDown) return SelectionState::Pressed;
    return SelectionState::Normal;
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

void Selectable::FindDefaultTarget() {
    if (!targetChosen && !targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
    FindDefaultTarget();
    GetWorld().System<EventSystem>().RegisterSelectable(*this);
}

void Selectable::OnDestroy() {
    if (EventSystem* events = GetWorld().FindSystem<EventSystem>()) events->UnregisterSelectable(*this);
}

void Selectable::ForgetComponent(const Component& gone) {
    if (targetGraphic == &gone) {
        targetGraphic = nullptr;
        targetChosen = true;  // do not pick another one behind the content's back
    }
}

void Selectable::OnEnable() {
    FindDefaultTarget();
    RefreshTint();
}

void Selectable::OnDisable() {
    pointerDown = false;
    if (targetGraphic && transition == SelectableTransition::ColorTint) targetGraphic->SetTint(glm::vec4(1.0f));
}

void Selectable::RefreshTint() {
    if (!targetGraphic || transition != SelectableTransition::ColorTint) return;
    if (!IsActiveAndEnabled()) return;
    glm::vec4 tint = colors.normalColor;
    switch (CurrentState()) {
        case SelectionState::Normal: tint = colors.normalColor; break;
        case SelectionState::Pressed: tint = colors.pressedColor; break;
        case SelectionState::Disabled: tint = colors.disabledColor; break;
    }
    targetGraphic->SetTint(tint * colors.colorMultiplier);
}

}  // namespace Engine
