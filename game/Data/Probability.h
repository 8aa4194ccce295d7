#pragma once
#include <string>

namespace Tovara {

struct Item;

// An item of a menu and its weight in the draw of orders.
struct Probability {
    std::string name;  // authoring label
    const Item* item = nullptr;
    int percentage = 0;
};

}  // namespace Tovara
