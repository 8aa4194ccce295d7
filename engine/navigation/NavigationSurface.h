#pragma once
// The walkable floor of a scene, filled by content: walkable areas (floor
// rectangles) and blocked boxes (obstacles, seen from above). With no
// walkable area at all, the whole floor plane is walkable.
//
// Paths are straight lines where nothing blocks them; otherwise they go round
// the boxes through their corners, found on a visibility graph over the
// corners of the boxes grown by the walker's clearance. Walkable areas bound
// where walkers may stand; paths are not planned around their edges.
//
// The surface also knows every enabled NavMeshAgent, so that agents can keep
// apart from one another.
#include <cstdint>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/navigation/FloorRect.h"

namespace Engine {

class World;
class NavMeshAgent;

class NavigationSurface : public WorldSystem {
public:
    explicit NavigationSurface(World& world);

    // A walkable area, or a blocked box of which only the extent on the
    // floor plane counts. Ids are unique across both kinds.
    enum class RectKind { WalkableArea, Obstacle };
    int AddRect(RectKind kind, const FloorRect& rect);
    void MoveRect(int id, const FloorRect& rect);
    void RemoveRect(int id);
    void Clear();
    int WalkableAreaCount() const { return static_cast<int>(areas.size()); }
    int ObstacleCount() const { return static_cast<int>(obstacles.size()); }

    // Changes whenever an area or obstacle changes, so agents know to re-plan.
    std::uint64_t Version() const { return version; }

    // Whether a walker of the given clearance (radius) may stand at `point`.
    bool IsWalkable(const glm::vec2& point, float clearance) const;
    // The nearest place where such a walker may stand.
    glm::vec2 ClosestWalkablePoint(const glm::vec2& point, float clearance) const;
    // Whether the straight line crosses a box grown by `clearance`.
    bool IsBlocked(const glm::vec2& from, const glm::vec2& to, float clearance) const;
    // Fills `corners` with the turning points of a path, ending with the
    // (walkable) goal. Returns false when no way round was found; the corners
    // then hold the straight line to the goal.
    bool FindPath(const glm::vec2& from, const glm::vec2& to, float clearance, std::vector<glm::vec2>& corners);

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    const std::vector<NavMeshAgent*>& Agents() const { return agents; }

    void OnPhase(FramePhase, float) override {}

private:
    struct Entry {
        int id;
        FloorRect rect;
    };

    glm::vec2 PushOutOfObstacles(glm::vec2 point, float clearance) const;
    void ReserveScratch();

    std::vector<Entry> areas;
    std::vector<Entry> obstacles;
    std::vector<NavMeshAgent*> agents;
    int nextId = 1;
    std::uint64_t version = 0;

    // Scratch of the path search, sized when obstacles are added.
    std::vector<glm::vec2> nodes;
    std::vector<float> cost;
    std::vector<int> previous;
    std::vector<char> done;
};

}  // namespace Engine
