#pragma once
// Turns SDL's mouse and touch events into the World's pointer events: left
// mouse button and fingers, in drawable pixels with the origin at the bottom
// left (the window's y runs down; on a high-DPI screen the drawable has more
// pixels than the window has points). Mouse events SDL makes up from touches
// are dropped, so a finger is not counted twice.
#include <glm/vec2.hpp>

union SDL_Event;

namespace Engine {

class Input;

class PointerInput {
public:
    void SetSizes(glm::ivec2 windowPoints, glm::ivec2 drawablePixels);

    // Queues what the event means for the pointer; false if it is not a pointer event.
    bool Handle(const SDL_Event& event, Input& input) const;

    glm::vec2 FromWindow(float x, float y) const;
    // Fingers come normalised (0..1 across the window).
    glm::vec2 FromFinger(float x, float y) const;

private:
    glm::vec2 window{1.0f};
    glm::vec2 drawable{1.0f};
};

}  // namespace Engine
