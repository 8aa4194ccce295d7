#pragma once
// Walks its object over the floor of the NavigationSurface towards a
// destination: straight where nothing blocks the way, round obstacle boxes
// through their corners otherwise, keeping a little apart from other agents.
// Moves in Update with the frame's game time, turns the object towards where
// it is going, and stops within stoppingDistance of the destination.
//
// Walking happens on the floor plane (x and z). The height goes along from
// where the walk began to the destination's height in step with the progress
// made, so on a flat floor it stays at the floor's height and an agent that
// arrives is at its destination in all three axes.
//
// A disabled agent does not move and drops its path; SetDestination is refused
// until it is enabled again. The agent reads its object's position every
// frame, so code may also place the object directly.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/navigation/FloorRect.h"

namespace Engine {

class NavigationSurface;

class NavMeshAgent : public Component {
public:
    NavMeshAgent();

    float speed = 3.5f;           // world units per second
    float angularSpeed = 360.0f;  // degrees per second
    // Units per second squared; 0 starts and stops at full speed at once.
    float acceleration = 0.0f;
    // With acceleration: slow down in time to stop at the destination.
    bool autoBraking = true;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;  // clearance from obstacles and from other agents
    bool avoidOthers = true;
    bool updateRotation = true;

    // Plans a path to `target` (moved to the nearest walkable point). Returns
    // false, and changes nothing, when the agent is not active and enabled.
    bool SetDestination(const glm::vec3& target);
    glm::vec3 Destination() const { return destination; }
    // Moves the object to `position` at once and drops the path.
    void Warp(const glm::vec3& position);
    void ResetPath();

    // Distance still to walk along the path; once arrived, the distance left
    // to the destination (at most stoppingDistance). 0 without a destination.
    float RemainingDistance() const;
    // True while walking towards a destination not yet reached.
    bool HasPath() const { return hasPath; }
    bool IsStopped() const { return isStopped; }
    // A stopped agent keeps its path but does not move until resumed.
    void SetStopped(bool value);
    glm::vec3 Velocity() const { return velocity; }
    // The turning points still ahead, ending with the destination.
    const std::vector<glm::vec2>& PathCorners() const { return corners; }

    // One step of walking, as Update does with the frame time.
    void Step(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Plan(const glm::vec2& from);
    float PathLength(const glm::vec2& from) const;
    float NextSpeed(float dt, float remaining);
    glm::vec2 Walk(glm::vec2 position, float distance);
    glm::vec2 Separation(const glm::vec2& position, float remaining) const;
    void TurnTowards(const glm::vec2& direction, float dt);

    NavigationSurface* surface = nullptr;
    std::vector<glm::vec2> corners;
    std::size_t nextCorner = 0;
    glm::vec3 requested{0.0f};    // as given to SetDestination
    glm::vec3 destination{0.0f};  // the walkable place the path leads to
    glm::vec3 velocity{0.0f};
    float currentSpeed = 0.0f;
    std::uint64_t plannedVersion = 0;
    bool hasDestination = false;
    bool hasPath = false;
    bool isStopped = false;
};

}  // namespace Engine
