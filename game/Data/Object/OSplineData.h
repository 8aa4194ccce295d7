#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "Data/SplineData.h"
#include "engine/core/Component.h"

namespace Engine {
class SplineComputer;
}

namespace Tovara {

// Applies and captures the control points of a pooled object's path (the
// serving path). Applying a level's points also makes that path the level's
// current serving path.
class OSplineData : public Engine::Component {
public:
    Engine::SplineComputer* computer = nullptr;
    std::vector<glm::vec3> points;  // world positions, in order

    // Reads the path's points into `points` and returns them as a record.
    SplineData GetData();
    // Replaces the path's points with the record's (world space); every other
    // attribute of a point is zero. The component keeps its own copy of the
    // points, so authoring on a pooled copy never writes into a level asset.
    void SetData(const SplineData& sd);

    // Authoring: copy the path's points into `points`, or rebuild the path
    // from `points` (without touching the level manager).
    void GetPoints();
    void SetPoints();

private:
    void ApplyPoints();
};

}  // namespace Tovara
