#pragma once
// Base of the controls the player presses: buttons, sliders, toggles. It
// shows its state by tinting its target graphic (normal, pressed, disabled).
// A control that is not interactable still takes the press (and so blocks
// what lies beneath it) but does nothing with it.
//
// The public fields are the authored state. The setters apply a change at
// once; a field written directly takes effect at the next layout pass, when
// the event system lets every control bring its visuals up to date.
#include "engine/core/Component.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {

class Graphic;

enum class SelectableTransition { None, ColorTint };
enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    // The graphic tinted by the state; when none is given, the graphic on
    // this object at creation.
    Graphic* targetGraphic = nullptr;
    ColorBlock colors;
    SelectableTransition transition = SelectableTransition::ColorTint;

    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value);
    Graphic* TargetGraphic() const { return targetGraphic; }
    void SetTargetGraphic(Graphic* graphic);

    SelectionState CurrentState() const;
    bool IsPointerDown() const { return pointerDown; }

    // Brings the visuals in line with the fields; run by every layout pass.
    virtual void Refresh();
    // Called by the event system when a component is destroyed, so that the
    // control drops any reference to it.
    virtual void ForgetComponent(const Component& gone);

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Enabled, active and interactable.
    bool CanAct() const { return IsActiveAndEnabled() && interactable; }

private:
    void RefreshTint();

    bool pointerDown = false;
};

}  // namespace Engine
