#pragma once
// The widgets of one line of the upgrade shop.
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Tovara {

struct UpgradeButton {
    // Background of the item line when its next step opens a new restaurant.
    glm::vec4 environmentChangeUpgradeBgColor{0.148332f, 1.0f, 0.0f, 1.0f};
    std::string upgradeName;  // the line's caption
    Engine::Button* button = nullptr;
    std::vector<Engine::Image*> subImages;  // drawn in grey while the line cannot be bought
    Engine::Image* upgradeImage = nullptr;  // picture of the next step (item line)
    Engine::Image* upgradeBg = nullptr;
    Engine::GameObject* arrowSign = nullptr;  // between the from and to levels
    Engine::Text* fromText = nullptr;
    Engine::Text* toText = nullptr;
    Engine::Text* upgradeNameText = nullptr;
    Engine::Text* priceText = nullptr;  // price, or "MAX"
};

}  // namespace Tovara
