#pragma once
#include "Data/Upgrades/Upgrade.h"

namespace Tovara {

// A step of the dishwasher line.
struct DishwasherUpgrade : Upgrade {
    float takePlateInTime = 1.0f;  // real seconds the hook rests after each return
    int takePlateTotal = 3;        // dishes gathered before the hook returns
};

}  // namespace Tovara
