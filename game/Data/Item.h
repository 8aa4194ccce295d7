#pragma once
#include <glm/vec3.hpp>
#include <string>

namespace Tovara {

// A food item on the menu.
struct Item {
    std::string icon;  // sprite name: the order display and the upgrade screen
    int id = 0;        // kind of item; the order display groups orders by it
    int sellPrice = 0; // paid by the customer who eats it; enters the day's target
    int prefabId = 0;  // pooled template of the item's visual
    glm::vec3 localPositionInsidePlate{0.0f};
    glm::vec3 localEulerInsidePlate{0.0f};  // degrees
    glm::vec3 localScaleInsidePlate{1.0f};
};

}  // namespace Tovara
