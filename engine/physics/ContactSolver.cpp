/*
 * Turns contact points into velocity constraints and solves them with repeated impulses on a
 * shared array of bodies, changing velocities but not positions. AddManifold fixes each point's
 * arms, effective masses and target speed from the velocities of that moment, so it has to come
 * before Solve alters them. Solve then takes the constraints in order, each seeing the velocities
 * the previous one left. Constraints pile up until Clear.
 */
#include "engine/physics/ContactSolver.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Engine {
namespace {

glm::vec3 Perpendicular(const glm::vec3& n) {
    // For a unit normal the helper is never near parallel, which would make the cross product
    // vanish: if |x| is at least 0.57, |y| is at most about 0.82.
    const glm::vec3 helper = std::abs(n.x) < 0.57f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(n, helper));
}

float EffectiveMass(const SolverBody& a, const SolverBody& b, const glm::vec3& ra, const glm::vec3& rb,
                    const glm::vec3& direction) {
    const glm::vec3 raxd = glm::cross(ra, direction);
    const glm::vec3 rbxd = glm::cross(rb, direction);
    const float k = a.inverseMass + b.inverseMass + glm::dot(raxd, a.inverseInertia * raxd) +
                    glm::dot(rbxd, b.inverseInertia * rbxd);
    // Two immovable bodies give k = 0; a mass of zero then makes their impulses zero instead of
    // infinite.
    return k > 0.0f ? 1.0f / k : 0.0f;
}

glm::vec3 RelativeVelocity(const SolverBody& a, const SolverBody& b, const glm::vec3& ra, const glm::vec3& rb) {
    return b.velocity + glm::cross(b.angularVelocity, rb) - a.velocity - glm::cross(a.angularVelocity, ra);
}

void ApplyImpulse(SolverBody& a, SolverBody& b, const glm::vec3& ra, const glm::vec3& rb, const glm::vec3& impulse) {
    a.velocity -= impulse * a.inverseMass;
    a.angularVelocity -= a.inverseInertia * glm::cross(ra, impulse);
    b.velocity += impulse * b.inverseMass;
    b.angularVelocity += b.inverseInertia * glm::cross(rb, impulse);
}

}  // namespace

void ContactSolver::AddManifold(const Narrowphase::Manifold& manifold, std::uint32_t a, std::uint32_t b,
                                float friction, float restitution, const std::vector<SolverBody>& bodies, float dt) {
    const SolverBody& bodyA = bodies[a];
    const SolverBody& bodyB = bodies[b];
    for (int i = 0; i < manifold.count; ++i) {
        const Narrowphase::ContactPoint& point = manifold.points[i];
        Constraint c;
        c.a = a;
        c.b = b;
        c.normal = manifold.normal;
        c.tangent1 = Perpendicular(c.normal);
        c.tangent2 = glm::cross(c.normal, c.tangent1);
        c.ra = point.point - bodyA.centerOfMass;
        c.rb = point.point - bodyB.centerOfMass;
        c.normalMass = EffectiveMass(bodyA, bodyB, c.ra, c.rb, c.normal);
        c.tangentMass1 = EffectiveMass(bodyA, bodyB, c.ra, c.rb, c.tangent1);
        c.tangentMass2 = EffectiveMass(bodyA, bodyB, c.ra, c.rb, c.tangent2);
        c.friction = friction;

        const float separation = point.separation;
        if (separation > 0.0f) {
            // Not touching yet: approach no faster than closes the gap this step.
            c.targetSpeed = -separation / dt;
        } else {
            // An overlap of 0.025 at dt 0.02 leaves 0.02 beyond the slop, and a fifth of that per
            // step is a speed of 0.2.
            c.targetSpeed = std::min(kCorrection * std::max(-separation - kSlop, 0.0f) / dt, kMaxCorrectionSpeed);
        }
        const float approach = glm::dot(RelativeVelocity(bodyA, bodyB, c.ra, c.rb), c.normal);
        // Bounces only if the gap closes within this step, or the body would turn back in mid-air.
        // An approach of -4 with restitution 0.5 asks for a speed of 2.
        if (restitution > 0.0f && approach < -kBounceThreshold && separation + approach * dt <= kSlop)
            c.targetSpeed = std::max(c.targetSpeed, -restitution * approach);
        constraints.push_back(c);
    }
}

void ContactSolver::Solve(std::vector<SolverBody>& bodies, int iterations) {
    for (int iteration = 0; iteration < iterations; ++iteration) {
        for (Constraint& c : constraints) {
            SolverBody& a = bodies[c.a];
            SolverBody& b = bodies[c.b];

            // Friction, bounded by the normal impulse found so far.
            const float limit = c.friction * c.normalImpulse;
            const glm::vec3 v = RelativeVelocity(a, b, c.ra, c.rb);
            // The running total is clamped, not the increment, so later iterations can take back
            // friction. The limit is zero in the first iteration, before a normal impulse exists.
            const float t1 = std::clamp(c.tangentImpulse1 - glm::dot(v, c.tangent1) * c.tangentMass1, -limit, limit);
            const float t2 = std::clamp(c.tangentImpulse2 - glm::dot(v, c.tangent2) * c.tangentMass2, -limit, limit);
            ApplyImpulse(a, b, c.ra, c.rb,
                         c.tangent1 * (t1 - c.tangentImpulse1) + c.tangent2 * (t2 - c.tangentImpulse2));
            c.tangentImpulse1 = t1;
            c.tangentImpulse2 = t2;

            // Normal: push only, never pull.
            const float vn = glm::dot(RelativeVelocity(a, b, c.ra, c.rb), c.normal);
            // An increment may be negative while the total may not: from 3, a correction of -5
            // ends at 0 and applies -3.
            const float total = std::max(c.normalImpulse + (c.targetSpeed - vn) * c.normalMass, 0.0f);
            ApplyImpulse(a, b, c.ra, c.rb, c.normal * (total - c.normalImpulse));
            c.normalImpulse = total;
        }
    }
}

}  // namespace Engine
