#pragma once
// One element found under a screen point by EventSystem::RaycastAll.
#include <glm/vec2.hpp>

namespace Engine {

class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;  // the object carrying the graphic that was hit
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas the graphic is drawn on
    int depth = 0;             // the graphic's place in its canvas's draw order (higher is on top)
    int sortingOrder = 0;      // the canvas's sort order
    glm::vec2 screenPosition{0.0f};
};

}  // namespace Engine
