#pragma once
// A step of the menu line as content writes it. Only the number of a step's
// customers matters to the game, so content gives that number
// ("customers": 12) rather than a list of empty customers; the menu names its
// items by name.
#include <vector>

#include "Data/Registry/AuthoredProbability.h"
#include "Data/Upgrades/ItemUpgrade.h"

namespace Tovara::Registry {

struct AuthoredItemUpgrade : ItemUpgrade {
    int customerCount = 0;
    std::vector<AuthoredProbability> menu;

    // The game's record: `customerCount` empty customers and the menu with its items resolved.
    ItemUpgrade ToUpgrade() const;
};

}  // namespace Tovara::Registry
