#pragma once
// A colour as a function of a position from 0 to 1: colour keys at positions,
// blended linearly between neighbouring keys, held flat before the first key
// and after the last. The patience bars are coloured by one.
#include <glm/vec4.hpp>
#include <utility>
#include <vector>

namespace Tovara {

class ColorGradient {
public:
    struct Key {
        glm::vec4 color{1.0f};
        float time = 0.0f;  // position of the key, 0..1
    };

    // Authored; any order. No key gives white.
    std::vector<Key> keys;

    ColorGradient() = default;
    explicit ColorGradient(std::vector<Key> k) : keys(std::move(k)) {}

    // The colour at `time`, clamped to 0..1 (a value that is not a number reads as 0).
    glm::vec4 Evaluate(float time) const;
};

}  // namespace Tovara
