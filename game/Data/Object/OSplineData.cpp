/*
 * Copies positions between a spline computer and the component's own list of points. GetData
 * captures the path before wrapping the list, while SetData stores the list, rebuilds the path and
 * then hands it to the level manager.
 */
#include "Data/Object/OSplineData.h"

#include <stdexcept>
#include <string>

#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "engine/spline/SplineComputer.h"

namespace Tovara {

namespace {
Engine::SplineComputer& Require(Engine::SplineComputer* computer, const Engine::Component& owner) {
    if (!computer) throw std::logic_error("OSplineData on \"" + owner.Name() + "\" has no spline computer.");
    return *computer;
}
}  // namespace

SplineData OSplineData::GetData() {
    GetPoints();
    return SplineData(points);
}

void OSplineData::SetData(const SplineData& sd) {
    points = sd.points;
    ApplyPoints();
    // Comes after the rebuild, so the manager receives a path that already has the new points.
    if (GameManager::Instance) GameManager::Instance->LevelManager().SetCurrentSpline(computer);
}

void OSplineData::GetPoints() {
    // Checked before the list is cleared, so a missing computer throws with the old points intact.
    const Engine::SplineComputer& path = Require(computer, *this);
    points.clear();
    for (const Engine::SplinePoint& p : path.GetPoints()) points.push_back(p.position);
}

void OSplineData::SetPoints() { ApplyPoints(); }

void OSplineData::ApplyPoints() {
    Engine::SplineComputer& path = Require(computer, *this);
    std::vector<Engine::SplinePoint> built;
    built.reserve(points.size());
    for (const glm::vec3& p : points) built.emplace_back(p);
    path.SetPoints(std::move(built));
}

}  // namespace Tovara
