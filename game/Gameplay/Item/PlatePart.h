#pragma once
// One fragment of a plate: hidden and intact while the plate is whole, shown
// and flying free as a rigid body when it breaks.
#include "Gameplay/Item/BreakablePiece.h"
#include "Interfaces/IResetable.h"

namespace Tovara {

class PlatePart : public BreakablePiece, public IResetable {
public:
    // Each component of the random push lies in [-kForceRange, kForceRange] before scaling.
    static constexpr float kForceRange = 5.0f;
    static constexpr float kForceScale = 100.0f;

    // Back to intact; the plate calls this right after hiding the fragment.
    void ResetBehaviour() override;
    // Show the fragment and break it free.
    void EnablePhysics();

protected:
    void Awake() override { EnsureInitialized(); }

private:
    // A fragment that has never been active has not run its creation step;
    // it takes its components and its pose (still the template's) on first use.
    void EnsureInitialized();

    bool initialized = false;
};

}  // namespace Tovara
