#pragma once
// A small restaurant built in code, to develop and test the desktop
// renderer against: floor, counter, belt with plates, stools with
// customers, a glass cooler, a lamp, a floating "+$25", confetti, a
// screen-space HUD (bars, icons, fills, grey icons, texts) and a world-space
// order bubble. Build puts it into a World and says where the known pieces are.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

class Camera;
class Canvas;
class GameObject;
class Image;
class Text;
class World;

class DemoScene {
public:
    struct Handles {
        Camera* camera = nullptr;
        GameObject* lamp = nullptr;      // unlit, drawn exactly in lampColor
        glm::vec4 lampColor{0.0f};
        Image* swatch = nullptr;         // a plain rectangle in swatchColor (its centre is under an icon)
        glm::vec4 swatchColor{0.0f};
        Text* moneyText = nullptr;       // white text over the top bar
        Image* staminaFill = nullptr;    // a horizontally filled bar
        Canvas* hud = nullptr;
        Canvas* bubble = nullptr;        // world-space canvas
    };

    static Handles Build(World& world);
};

}  // namespace Engine
