#pragma once
#include <glm/vec4.hpp>

namespace Tovara {

// The colours of one restaurant's look. Authored; the game does not read them.
struct ColorData {
    glm::vec4 player{1.0f};
    glm::vec4 skyboxTop{1.0f};
    glm::vec4 skyboxBottom{1.0f};
    glm::vec4 enemy{1.0f};
};

}  // namespace Tovara
