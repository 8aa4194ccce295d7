#pragma once
// Where a group of transforms stands, and ordering them by distance.
#include <glm/vec3.hpp>
#include <vector>

namespace Engine {
class Transform;
}  // namespace Engine

namespace Tovara {

class TransformUtility {
public:
    // Centre of the axis-aligned box around the world positions (the midpoint
    // of their extent, not their mean). Missing entries are skipped; the
    // origin when none is left.
    static glm::vec3 Center(const std::vector<Engine::Transform*>& transforms);

    // Orders the list in place by ascending distance of each world position
    // from measureFrom; equally distant transforms keep their order. Missing
    // entries go last.
    static void SortByDistance(std::vector<Engine::Transform*>& transforms, const glm::vec3& measureFrom);
};

}  // namespace Tovara
