#pragma once
// An item as content writes it: the game's item record and the name other
// content refers to it by ("Burger").
#include <string>

#include "Data/Item.h"

namespace Tovara::Registry {

struct AuthoredItem : Item {
    std::string name;
};

}  // namespace Tovara::Registry
