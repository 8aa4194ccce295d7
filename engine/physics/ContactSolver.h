#pragma once
// Resolves solid contacts with sequential impulses: each contact point keeps
// the bodies from approaching along the normal (pushing out what already
// interpenetrates) and applies Coulomb friction along the surface.
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/Narrowphase.h"

namespace Engine {

// A body as the solver sees it. Static and kinematic bodies have zero inverse
// mass and inertia, so impulses never move them.
struct SolverBody {
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    glm::vec3 centerOfMass{0.0f};
    glm::mat3 inverseInertia{0.0f};  // world space
    float inverseMass = 0.0f;
};

class ContactSolver {
public:
    // Interpenetration left alone, so that resting contacts stay touching.
    static constexpr float kSlop = 0.005f;
    // Share of the remaining interpenetration removed per step.
    static constexpr float kCorrection = 0.2f;
    static constexpr float kMaxCorrectionSpeed = 3.0f;
    // Slower impacts do not bounce, so that resting bodies settle.
    static constexpr float kBounceThreshold = 1.0f;

    void Reserve(std::size_t contacts) { constraints.reserve(contacts); }
    void Clear() { constraints.clear(); }
    std::size_t Count() const { return constraints.size(); }

    // The manifold's normal points from body a towards body b.
    void AddManifold(const Narrowphase::Manifold& manifold, std::uint32_t a, std::uint32_t b, float friction,
                     float restitution, const std::vector<SolverBody>& bodies, float dt);
    void Solve(std::vector<SolverBody>& bodies, int iterations);

private:
    // One direction of a contact, worked out once per step: the lever arms
    // about each centre of mass and the turn an impulse along it gives each body.
    struct Row {
        glm::vec3 direction;
        glm::vec3 armA, armB;    // ra x direction, rb x direction
        glm::vec3 spinA, spinB;  // inverse inertia times the arms
        float mass;              // effective mass along the direction
    };
    struct Constraint {
        std::uint32_t a, b;
        Row normal, tangent1, tangent2;
        float targetSpeed;  // least separating speed along the normal
        float friction;
        bool aMoves, bMoves;  // dynamic: impulses change its velocity
        float normalImpulse = 0.0f, tangentImpulse1 = 0.0f, tangentImpulse2 = 0.0f;
    };

    static Row MakeRow(const SolverBody& a, const SolverBody& b, const glm::vec3& ra, const glm::vec3& rb,
                       const glm::vec3& direction);

    std::vector<Constraint> constraints;
};

}  // namespace Engine
