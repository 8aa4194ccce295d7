/*
 * Finds a gradient's colour with one pass over unsorted keys, then blends the two neighbours of
 * the position.
 */
#include "Gameplay/Customer/ColorGradient.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace Tovara {

glm::vec4 ColorGradient::Evaluate(float time) const {
    if (keys.empty()) return glm::vec4(1.0f);
    const float t = std::isnan(time) ? 0.0f : std::clamp(time, 0.0f, 1.0f);
    // The nearest key at or before t and the nearest at or after it.
    const Key* before = nullptr;
    const Key* after = nullptr;
    for (const Key& key : keys) {
        if (key.time <= t && (!before || key.time >= before->time)) before = &key;
        if (key.time >= t && (!after || key.time < after->time)) after = &key;
    }
    if (!before) return after->color;
    if (!after) return before->color;
    const float span = after->time - before->time;
    // Reached when t lies exactly on a key; it also avoids dividing by zero. Otherwise keys at 0
    // and 0.5 with t = 0.25 blend half and half.
    if (span <= 0.0f) return before->color;
    return glm::mix(before->color, after->color, (t - before->time) / span);
}

}  // namespace Tovara
