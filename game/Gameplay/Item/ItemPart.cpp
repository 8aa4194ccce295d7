/*
 * Records the intact pose once at creation and restores it on each activation.
 */
#include "Gameplay/Item/ItemPart.h"

namespace Tovara {

void ItemPart::Awake() {
    GetComponents();
    SetInitials();
}

void ItemPart::ResetBehaviour() {
    if (!HasComponents()) GetComponents();
    RestoreIntact();
}

}  // namespace Tovara
