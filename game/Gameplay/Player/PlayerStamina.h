#pragma once
// Throwing costs stamina and stamina comes back over time. Holds the current
// amount, refills it every frame at the current stamina step's rate up to its
// maximum, charges each throw, drives the two-layer stamina bar and shows a
// floating "LOW STAMINA" warning when a tap is refused for lack of stamina.
#include "Interfaces/IResetable.h"
#include "engine/core/Component.h"

namespace Engine {
class Image;
}

namespace Tovara {

class PlayerController;

class PlayerStamina : public Engine::Component, public IResetable {
public:
    static constexpr float kWarningCooldown = 0.5f;  // seconds between two warnings

    // The cost of one throw.
    float reduceStaminaOnThrow = 10.0f;
    // The bar showing the current stamina as its fill amount.
    Engine::Image* realIndicator = nullptr;
    // The trailing bar that shows the amount just spent and drains after it.
    Engine::Image* reduceIndicator = nullptr;
    bool updatingRealIndicator = false;
    bool updatingReduceIndicator = false;

    float Current() const { return current; }
    void SetCurrent(float value) { current = value; }
    // The current stamina step's limit and regeneration per second; 0 without a step.
    float MaxStamina() const;
    float RegenSpeed() const;

    void Initialize(PlayerController& controller);
    // Tap handler: charges one throw.
    void OnSpend();
    void ResetBehaviour() override;
    // Shows the low-stamina warning, at most once per kWarningCooldown.
    void Warn();
    // Warnings shown so far.
    int Warnings() const { return warnings; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void AnimateSpend(float fill);
    void ShowWarningText();

    bool _instantiatedLowStamina = false;
    PlayerController* _controller = nullptr;
    float current = 0.0f;
    int warnings = 0;
};

}  // namespace Tovara
