/*
 * Sets a fragment up once, on Awake or on its first reset or break, whichever comes first, so
 * later calls keep the recorded pose.
 */
#include "Gameplay/Item/PlatePart.h"

#include "engine/core/GameObject.h"

namespace Tovara {

void PlatePart::EnsureInitialized() {
    if (initialized) return;
    initialized = true;
    TakeComponents();
    SetInitials();
}

void PlatePart::ResetBehaviour() {
    EnsureInitialized();
    RestoreIntact();
}

void PlatePart::EnablePhysics() {
    EnsureInitialized();
    GetGameObject().SetActive(true);
    BreakFree(kForceRange, kForceScale);
}

}  // namespace Tovara
