/*
 * Walking has two halves: SetDestination has the surface fill a list of floor corners, and Step
 * uses that list up frame by frame. A step re-plans if the surface changed, picks a speed,
 * advances along the corners, adds a push away from other agents, returns to walkable floor, and
 * then writes position and rotation. The halves share corners and nextCorner: Walk moves the index
 * on, while PathLength and Separation read from it. The surface pointer comes from OnEnable, so
 * before that no path can be set.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/navigation/NavigationSurface.h"

namespace Engine {

namespace {

constexpr float kArrived = 1e-5f;

glm::vec2 Floor(const glm::vec3& p) { return FloorRect::ToFloor(p); }

}  // namespace

// Planning refills this vector in place, so paths of up to 16 corners need no allocation.
NavMeshAgent::NavMeshAgent() { corners.reserve(16); }

void NavMeshAgent::OnEnable() {
    surface = &GetWorld().System<NavigationSurface>();
    surface->Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (surface) surface->Unregister(*this);
    ResetPath();
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!IsActiveAndEnabled() || !surface) return false;
    // Asked again for the same place (as a seated walker may be every frame):
    // the path in hand still serves.
    if (hasPath && target == requested && plannedVersion == surface->Version()) return true;
    // The raw target is kept apart from destination, which is overwritten below. Otherwise a
    // repeated target inside an obstacle would not match and would be planned again on each call.
    requested = target;
    destination = target;
    hasDestination = true;
    // Plan reads destination, so that must be set first. FindPath leaves at least one corner even
    // when it finds no way, which makes corners.back() valid.
    Plan(Floor(GetTransform().Position()));
    // The goal may have been moved onto walkable floor.
    destination.x = corners.back().x;
    destination.z = corners.back().y;
    hasPath = true;
    return true;
}

void NavMeshAgent::Plan(const glm::vec2& from) {
    surface->FindPath(from, Floor(destination), radius, corners);
    nextCorner = 0;
    plannedVersion = surface->Version();
}

void NavMeshAgent::Warp(const glm::vec3& position) {
    GetTransform().SetPosition(position);
    ResetPath();
}

// The old requested target may stay, because SetDestination compares it only while hasPath is
// true.
void NavMeshAgent::ResetPath() {
    corners.clear();
    nextCorner = 0;
    hasPath = false;
    hasDestination = false;
    velocity = glm::vec3(0.0f);
    currentSpeed = 0.0f;
}

void NavMeshAgent::SetStopped(bool value) {
    isStopped = value;
    if (value) {
        velocity = glm::vec3(0.0f);
        currentSpeed = 0.0f;
    }
}

// Sums the legs from the given point through the corners not yet passed: from (0, 0) through (3,
// 0) and (3, 4) it gives 3 + 4 = 7.
float NavMeshAgent::PathLength(const glm::vec2& from) const {
    float total = 0.0f;
    glm::vec2 at = from;
    for (std::size_t i = nextCorner; i < corners.size(); ++i) {
        total += glm::length(corners[i] - at);
        at = corners[i];
    }
    return total;
}

float NavMeshAgent::RemainingDistance() const {
    if (!hasDestination) return 0.0f;
    const glm::vec2 position = Floor(GetTransform().Position());
    return hasPath ? PathLength(position) : glm::length(Floor(destination) - position);
}

void NavMeshAgent::Update() { Step(GetWorld().GetTime().DeltaTime()); }

void NavMeshAgent::Step(float dt) {
    // Also protects the division by dt that yields the velocity.
    if (dt <= 0.0f || !surface) return;
    if (!hasPath || isStopped) {
        velocity = glm::vec3(0.0f);
        currentSpeed = 0.0f;
        return;
    }
    Transform& transform = GetTransform();
    const glm::vec3 start = transform.Position();
    const glm::vec2 from = Floor(start);
    if (plannedVersion != surface->Version()) Plan(from);

    const float remaining = PathLength(from);
    const float walkable = remaining - stoppingDistance;
    if (walkable <= kArrived) {
        hasPath = false;
        velocity = glm::vec3(0.0f);
        currentSpeed = 0.0f;
        return;
    }

    // The cap prevents overshooting: at speed 3.5 and dt 0.1 the step is 0.35, but with 0.2 left
    // to walk it is 0.2.
    const float stepLength = std::min(NextSpeed(dt, walkable) * dt, walkable);
    glm::vec2 to = Walk(from, stepLength);
    if (avoidOthers) to += Separation(to, walkable - stepLength);
    // The push may have led into an obstacle or off the area, so this correction has to follow it.
    to = surface->ClosestWalkablePoint(to, radius);

    // Share of the remaining path, not of the whole: climbing 2 over 10 units, a step of 1 adds
    // 0.2, and the next adds 1.8 / 9 = 0.2 again.
    const float progress = stepLength / remaining;
    const float height = start.y + (destination.y - start.y) * progress;
    const glm::vec3 end(to.x, height, to.y);
    transform.SetPosition(end);
    velocity = (end - start) / dt;
    if (updateRotation) TurnTowards(to - from, dt);

    if (PathLength(to) - stoppingDistance <= kArrived) {
        hasPath = false;
        currentSpeed = 0.0f;
    }
}

// Braking uses v = sqrt(2 * a * d), the highest speed that can still stop in distance d: with
// acceleration 2 and 4 units left, that is 4.
float NavMeshAgent::NextSpeed(float dt, float remaining) {
    if (acceleration <= 0.0f) return currentSpeed = speed;
    currentSpeed = std::min(speed, currentSpeed + acceleration * dt);
    if (autoBraking) currentSpeed = std::min(currentSpeed, std::sqrt(2.0f * acceleration * remaining));
    return currentSpeed;
}

// Distance left over at a corner carries on into the next leg: 3 units from (0, 0) through (1, 0)
// towards (1, 5) end at (1, 2).
glm::vec2 NavMeshAgent::Walk(glm::vec2 position, float distance) {
    while (distance > 0.0f && nextCorner < corners.size()) {
        const glm::vec2 toCorner = corners[nextCorner] - position;
        const float d = glm::length(toCorner);
        if (d <= distance) {
            position = corners[nextCorner++];
            distance -= d;
        } else {
            position += toCorner * (distance / d);
            distance = 0.0f;
        }
    }
    return position;
}

glm::vec2 NavMeshAgent::Separation(const glm::vec2& position, float remaining) const {
    // Fades out over the last two radii, so agents still reach a destination
    // that another agent stands next to.
    const float fade = std::clamp(remaining / (2.0f * radius), 0.0f, 1.0f);
    if (fade <= 0.0f || nextCorner >= corners.size()) return glm::vec2(0.0f);
    glm::vec2 ahead = corners[nextCorner] - position;
    if (glm::dot(ahead, ahead) < 1e-12f) return glm::vec2(0.0f);
    ahead = glm::normalize(ahead);
    const glm::vec2 right(ahead.y, -ahead.x);

    glm::vec2 push(0.0f);
    for (const NavMeshAgent* other : surface->Agents()) {
        if (other == this || !other->IsActiveAndEnabled()) continue;
        const glm::vec2 delta = position - Floor(other->GetTransform().Position());
        const float apart = radius + other->radius;
        const float distanceSq = glm::dot(delta, delta);
        if (distanceSq >= apart * apart) continue;
        const float distance = std::sqrt(distanceSq);
        // Each agent takes half the overlap: radii of 0.5 at distance 0.6 give a push of 0.2.
        // Agents on the same spot have no direction between them, so right is used.
        push += (distance > 1e-6f ? delta / distance : right) * ((apart - distance) * 0.5f);
    }
    // Being pushed back would stall the walk: sidestep instead, keeping only
    // the sideways part of the push (to the right when meeting head on).
    if (glm::dot(push, ahead) < 0.0f) {
        const float strength = glm::length(push);
        push -= glm::dot(push, ahead) * ahead;
        if (glm::dot(push, push) < 1e-12f) push = right;
        push = glm::normalize(push) * strength;
    }
    return push * fade;
}

void NavMeshAgent::TurnTowards(const glm::vec2& direction, float dt) {
    if (glm::dot(direction, direction) < 1e-12f) return;
    Transform& transform = GetTransform();
    const glm::vec3 facing = glm::normalize(glm::vec3(direction.x, 0.0f, direction.y));
    const glm::quat target = glm::quatLookAtLH(facing, glm::vec3(0, 1, 0));
    const glm::quat current = transform.Rotation();
    // Opposite quaternions describe the same rotation, hence abs; min keeps rounding above 1 from
    // making acos return NaN.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(current, target)));
    const float angle = 2.0f * std::acos(cosHalf);
    const float maxTurn = glm::radians(angularSpeed) * dt;
    if (angle <= maxTurn || angle < 1e-6f) transform.SetRotation(target);
    else transform.SetRotation(glm::slerp(current, target, maxTurn / angle));
}

}  // namespace Engine
