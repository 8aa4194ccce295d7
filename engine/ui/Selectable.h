#pragma once
// Base of the controls the player presses: buttons, sliders, toggles. It
// shows its state by tinting its target graphic (normal, pressed, disabled).
// A control that is not interactable still takes the press (and so blocks
// what lies beneath it) but does nothing with it.
#include "engine/core/Component.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {

class Graphic;

enum class SelectableTransition { None, ColorTint };
enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public Component, public PointerHandler {
public:
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value);

    // The graphic tinted by the state; by default the graphic on this object.
    Graphic* TargetGraphic() const { return targetGraphic; }
    void SetTargetGraphic(Graphic* graphic);

    const ColorBlock& Colors() const { return colors; }
    void SetColors(const ColorBlock& value);
    SelectableTransition Transition() const { return transition; }
    void SetTransition(SelectableTransition value);

    SelectionState CurrentState() const;
    bool IsPointerDown() const { return pointerDown; }

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    // Called by the event system when a component is destroyed, so that the
    // control drops any reference to it.
    virtual void ForgetComponent(const Component& gone);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Enabled, active and interactable.
    bool CanAct() const { return IsActiveAndEnabled() && interactable; }
    void RefreshTint();

private:
    void FindDefaultTarget();

    bool interactable = true;
    bool pointerDown = false;
    bool targetChosen = false;  // the target was set on purpose (possibly to none)
    Graphic* targetGraphic = nullptr;
    ColorBlock colors;
    SelectableTransition transition = SelectableTransition::ColorTint;
};

}  // namespace Engine
