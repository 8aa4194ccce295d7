#pragma once
// An on/off control: a click flips it while it is interactable. Its mark
// graphic is shown while it is on and hidden while it is off.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Toggle : public Selectable {
public:
    // Raised with the new state whenever the state changes through SetIsOn
    // or a click.
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    Graphic* MarkGraphic() const { return graphic; }
    void SetMarkGraphic(Graphic* mark);

    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerClick(PointerEventData& eventData) override;
    void ForgetComponent(const Component& gone) override;

protected:
    void OnEnable() override;

private:
    void Set(bool value, bool notify);
    void ShowMark();

    bool isOn = true;
    Graphic* graphic = nullptr;
};

}  // namespace Engine
