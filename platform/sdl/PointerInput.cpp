/*
 * Converts SDL mouse and finger positions to drawable pixels and queues them on the Input it is
 * given. SetSizes must follow each change of window size, since both conversions scale by the
 * sizes it stored.
 */
#include "platform/sdl/PointerInput.h"

#include <SDL.h>

#include <glm/common.hpp>

#include "engine/input/Input.h"

namespace Engine {

void PointerInput::SetSizes(glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
    // A size of zero is raised to one, so FromWindow never divides by zero.
    window = glm::max(glm::vec2(windowPoints), glm::vec2(1.0f));
    drawable = glm::max(glm::vec2(drawablePixels), glm::vec2(1.0f));
}

glm::vec2 PointerInput::FromWindow(float x, float y) const {
    const glm::vec2 scale = drawable / window;
    // With an 800x600 window on a 1600x1200 drawable, (100, 50) becomes (200, 1200 - 100) = (200,
    // 1100).
    return glm::vec2(x * scale.x, drawable.y - y * scale.y);
}

glm::vec2 PointerInput::FromFinger(float x, float y) const {
    // On the same drawable, (0.25, 0.25) becomes (400, 900); the window size plays no part.
    return glm::vec2(x * drawable.x, (1.0f - y) * drawable.y);
}

bool PointerInput::Handle(const SDL_Event& event, Input& input) const {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
            const glm::vec2 at = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) input.QueuePointerDown(at);
            else input.QueuePointerUp(at);
            return true;
        }
        case SDL_MOUSEMOTION:
            // The finger event reports this movement itself, so the mouse copy is refused and left
            // unqueued.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            input.QueuePointerMove(FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            // Finger ids are 64-bit; the low bits tell fingers apart well enough.
            const int id = static_cast<int>(event.tfinger.fingerId & 0x3FFFFFFF);
            input.QueueTouch(id, phase, FromFinger(event.tfinger.x, event.tfinger.y));
            return true;
        }
        default: return false;
    }
}

}  // namespace Engine
