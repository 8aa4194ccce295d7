/*
 * Reduces a list of transforms to one middle point, or sorts it by distance, reading world
 * positions and tolerating null entries in both.
 */
#include "Util/TransformUtility.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <utility>

#include "engine/core/Transform.h"

namespace Tovara {

glm::vec3 TransformUtility::Center(const std::vector<Engine::Transform*>& transforms) {
    // Seeding min and max from the first non-null entry keeps the origin out of the box: positions
    // at x = 4 and x = 10 give 7, where starting from 0 would give 5.
    bool started = false;
    glm::vec3 min(0.0f), max(0.0f);
    for (const Engine::Transform* t : transforms) {
        if (!t) continue;
        const glm::vec3 p = t->Position();
        min = started ? glm::min(min, p) : p;
        max = started ? glm::max(max, p) : p;
        started = true;
    }
    return (min + max) * 0.5f;
}

void TransformUtility::SortByDistance(std::vector<Engine::Transform*>& transforms, const glm::vec3& measureFrom) {
    // Each distance is taken once; missing entries and undefined distances sort last.
    constexpr float kLast = std::numeric_limits<float>::infinity();
    std::vector<std::pair<float, Engine::Transform*>> keyed;
    keyed.reserve(transforms.size());
    for (Engine::Transform* t : transforms) {
        const float distance = t ? glm::distance(t->Position(), measureFrom) : kLast;
        // A NaN compares false with everything, which would break the strict weak ordering that
        // stable_sort requires.
        keyed.emplace_back(std::isnan(distance) ? kLast : distance, t);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) transforms[i] = keyed[i].second;
}

}  // namespace Tovara
