#pragma once
// An on/off control: a click flips it while it is interactable. Its mark
// graphic is shown while it is on and hidden while it is off. SetIsOn reports
// the change; a field written directly is shown at the next layout pass.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Toggle : public Selectable {
public:
    bool isOn = true;
    Graphic* graphic = nullptr;  // the mark

    // Raised with the new state whenever SetIsOn or a click changes it.
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    Graphic* MarkGraphic() const { return graphic; }
    void SetMarkGraphic(Graphic* mark);

    void Refresh() override;
    void ForgetComponent(const Component& gone) override;
    bool HandlesPointerEvent(PointerEventType type) const override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(bool value, bool notify);
    void ShowMark();
};

}  // namespace Engine
