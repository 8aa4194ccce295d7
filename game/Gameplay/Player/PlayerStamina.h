#pragma once
#include "Interfaces/IResetable.h"
#include "engine/core/Component.h"

namespace Tovara {

// Stamina spent by each throw and regenerated over time.
class PlayerStamina : public Engine::Component, public IResetable {
public:
    float Current() const { return current; }
    void SetCurrent(float value) { current = value; }
    float reduceStaminaOnThrow = 10.0f;

    // Shows the low-stamina warning.
    void Warn() { ++warnings; }
    int Warnings() const { return warnings; }

    void ResetBehaviour() override { warnings = 0; }

private:
    float current = 100.0f;
    int warnings = 0;
};

}  // namespace Tovara
