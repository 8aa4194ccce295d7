#pragma once
// The state of the primary pointer as the event system tracks it from a press
// to its release; handed to every pointer handler.
#include <glm/vec2.hpp>

#include "engine/ui/RaycastResult.h"

namespace Engine {

class GameObject;

struct PointerEventData {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
    // The object that took the press, and that alone can receive the click.
    GameObject* pointerPress = nullptr;
    // The topmost object under the press, whether or not it handles presses.
    GameObject* rawPointerPress = nullptr;
    // The object that receives drags while the pointer is held.
    GameObject* pointerDrag = nullptr;
    RaycastResult pointerCurrentRaycast;
    bool eligibleForClick = false;
    // When the press began, in real seconds since start.
    double pressTime = 0;
};

}  // namespace Engine
