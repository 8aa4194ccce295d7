#pragma once
// The tints a selectable puts on its target graphic in each of its states. The
// tint multiplies the graphic's own colour, so the game may recolour the
// graphic freely while a button shows its state.
#include <glm/vec4.hpp>

namespace Engine {

struct ColorBlock {
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1.0f;
};

}  // namespace Engine
