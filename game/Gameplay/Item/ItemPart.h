#pragma once
// One piece of a food item. Intact it lies still at its initial local pose and
// collides with nothing; when its plate crashes it becomes a free rigid body
// pushed by a random force.
#include "Gameplay/Item/BreakablePiece.h"

namespace Tovara {

class ItemPart : public BreakablePiece {
public:
    // Each component of the random push lies in [-kForceRange, kForceRange] before scaling.
    static constexpr float kForceRange = 2.0f;
    static constexpr float kForceScale = 100.0f;

    void GetComponents() { TakeComponents(); }
    // Back to intact.
    void ResetBehaviour();
    // Break free.
    void EnablePhysics() { BreakFree(kForceRange, kForceScale); }

protected:
    void Awake() override;
    void OnEnable() override { ResetBehaviour(); }
};

}  // namespace Tovara
