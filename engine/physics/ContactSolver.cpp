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

glm::vec3 RelativeVelocity(const SolverBody& a, const SolverBody& b, const glm::vec3& ra, const glm::vec3& rb) {
    return b.velocity + glm::cross(b.angularVelocity, rb) - a.velocity - glm::cross(a.angularVelocity, ra);
}

}  // namespace

ContactSolver::Row ContactSolver::MakeRow(const SolverBody& a, const SolverBody& b, const glm::vec3& ra,
                                          const glm::vec3& rb, const glm::vec3& direction) {
    Row row;
    row.direction = direction;
    row.armA = glm::cross(ra, direction);
    row.armB = glm::cross(rb, direction);
    row.spinA = a.inverseInertia * row.armA;
    row.spinB = b.inverseInertia * row.armB;
    const float k = a.inverseMass + b.inverseMass + glm::dot(row.armA, row.spinA) + glm::dot(row.armB, row.spinB);
    row.mass = k > 0.0f ? 1.0f / k : 0.0f;
    return row;
}

void ContactSolver::AddManifold(const Narrowphase::Manifold& manifold, std::uint32_t a, std::uint32_t b,
                                float friction, float restitution, const std::vector<SolverBody>& bodies, float dt) {
    const SolverBody& bodyA = bodies[a];
    const SolverBody& bodyB = bodies[b];
    for (int i = 0; i < manifold.count; ++i) {
        const Narrowphase::ContactPoint& point = manifold.points[i];
        Constraint c;
        c.a = a;
        c.b = b;
        const glm::vec3 ra = point.point - bodyA.centerOfMass;
        const glm::vec3 rb = point.point - bodyB.centerOfMass;
        const glm::vec3 tangent1 = Perpendicular(manifold.normal);
        c.normal = MakeRow(bodyA, bodyB, ra, rb, manifold.normal);
        c.tangent1 = MakeRow(bodyA, bodyB, ra, rb, tangent1);
        c.tangent2 = MakeRow(bodyA, bodyB, ra, rb, glm::cross(manifold.normal, tangent1));
        c.friction = friction;
        c.aMoves = bodyA.inverseMass > 0.0f;
        c.bMoves = bodyB.inverseMass > 0.0f;

        const float separation = point.separation;
        if (separation > 0.0f) {
            // Not touching yet: approach no faster than closes the gap this step.
            c.targetSpeed = -separation / dt;
        } else {
            c.targetSpeed = std::min(kCorrection * std::max(-separation - kSlop, 0.0f) / dt, kMaxCorrectionSpeed);
        }
        const float approach = glm::dot(RelativeVelocity(bodyA, bodyB, ra, rb), manifold.normal);
        if (restitution > 0.0f && approach < -kBounceThreshold && separation + approach * dt <= kSlop)
            c.targetSpeed = std::max(c.targetSpeed, -restitution * approach);
        constraints.push_back(c);
    }
}

void ContactSolver::Solve(std::vector<SolverBody>& bodies, int iterations) {
    // An impulse p along a row changes a's velocity by -p * inverseMass along
    // the direction and its spin by -p * spinA; b's the other way. A static or
    // kinematic side has no inverse mass or inertia, so it is left alone.
    const auto apply = [](const Constraint& c, SolverBody& a, SolverBody& b, const Row& row, float impulse) {
        if (c.aMoves) {
            a.velocity -= row.direction * (impulse * a.inverseMass);
            a.angularVelocity -= row.spinA * impulse;
        }
        if (c.bMoves) {
            b.velocity += row.direction * (impulse * b.inverseMass);
            b.angularVelocity += row.spinB * impulse;
        }
    };
    // How fast b moves away from a along the row's direction at the contact point.
    const auto speed = [](const SolverBody& a, const SolverBody& b, const Row& row) {
        return glm::dot(b.velocity - a.velocity, row.direction) + glm::dot(b.angularVelocity, row.armB) -
               glm::dot(a.angularVelocity, row.armA);
    };
    for (int iteration = 0; iteration < iterations; ++iteration) {
        for (Constraint& c : constraints) {
            SolverBody& a = bodies[c.a];
            SolverBody& b = bodies[c.b];

            // Friction, bounded by the normal impulse found so far. A contact
            // that has pushed nothing yet (most speculative ones, between
            // pieces flying apart) has no friction to give or take back.
            if (c.normalImpulse != 0.0f || c.tangentImpulse1 != 0.0f || c.tangentImpulse2 != 0.0f) {
                const float limit = c.friction * c.normalImpulse;
                const float t1 =
                    std::clamp(c.tangentImpulse1 - speed(a, b, c.tangent1) * c.tangent1.mass, -limit, limit);
                const float t2 =
                    std::clamp(c.tangentImpulse2 - speed(a, b, c.tangent2) * c.tangent2.mass, -limit, limit);
                apply(c, a, b, c.tangent1, t1 - c.tangentImpulse1);
                apply(c, a, b, c.tangent2, t2 - c.tangentImpulse2);
                c.tangentImpulse1 = t1;
                c.tangentImpulse2 = t2;
            }

            // Normal: push only, never pull.
            const float vn = speed(a, b, c.normal);
            const float total = std::max(c.normalImpulse + (c.targetSpeed - vn) * c.normal.mass, 0.0f);
            if (total != c.normalImpulse) apply(c, a, b, c.normal, total - c.normalImpulse);
            c.normalImpulse = total;
        }
    }
}

}  // namespace Engine
