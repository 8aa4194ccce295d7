#pragma once
#include "Data/Upgrades/Upgrade.h"

namespace Tovara {

// A step of the stamina line.
struct StaminaUpgrade : Upgrade {
    int maxStamina = 100;     // the player's stamina limit
    float regenSpeed = 10.0f; // stamina regained per second
};

}  // namespace Tovara
