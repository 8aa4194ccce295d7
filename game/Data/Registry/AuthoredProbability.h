#pragma once
// One entry of a menu as content writes it: the item by name and its weight.
#include <string>

#include "Data/Item.h"
#include "engine/content/AssetRef.h"

namespace Tovara::Registry {

struct AuthoredProbability {
    std::string name;  // authoring label
    Engine::AssetRef<const Item> item;
    int percentage = 0;
};

}  // namespace Tovara::Registry
