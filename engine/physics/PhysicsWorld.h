#pragma once
// The physics service of a World: the registry of enabled colliders and
// bodies, the fixed-step simulation and the queries.
//
// One fixed step (0.02 s, run by the World in FramePhase::FixedStep):
//   1. bodies take their pose from their transforms (moved by code, MovePosition)
//   2. awake dynamic bodies gain velocity from gravity and the forces added since the last step
//   3. solid contacts of awake dynamic bodies are found and resolved (sequential
//      impulses); a sleeping body touched by an awake or kinematic one wakes
//   4. awake dynamic bodies move, and their transforms are written; those that
//      stayed nearly still long enough fall asleep
//   5. trigger contacts are found; each contact that started since the last
//      step calls OnTriggerEnter on the components of both sides, in a fixed order
//
// A trigger contact needs at least one trigger collider and at least one body
// (dynamic or kinematic) among the two; colliders of the same body never touch.
// It ends when the two stop overlapping or one of them is disabled or
// deactivated; a later overlap enters again. OnTriggerEnter reaches the active
// and enabled components of the collider's object and, if different, of its
// body's object, with the other collider as argument.
//
// Everything is deterministic: the same scene and the same calls give the same
// results. Working storage is reserved up front and reused.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/LayerTable.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/ContactSolver.h"
#include "engine/physics/LayerCollisionTable.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SweepAndPrune.h"
#include "engine/physics/WorldShape.h"

namespace Engine {

class Collider;
class Rigidbody;
class World;

class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    int solverIterations = 10;
    // Whether still bodies fall asleep (see Rigidbody).
    bool allowSleeping = true;

    // Whether colliders on layers a and b meet at all, solid or trigger (both
    // ways; by default every pair meets). Colliders take their object's layer.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const { return layerCollisions.Ignores(a, b); }

    // Nearest collider along the ray within maxDistance whose object's layer is
    // in layerMask. Colliders the ray starts inside are not hit.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 std::uint32_t layerMask = LayerTable::kEverything, bool hitTriggers = true) const;

    // Whether the two colliders' shapes overlap where they stand now.
    static bool Overlaps(const Collider& a, const Collider& b);

    std::size_t ColliderCount() const { return colliderSlots.size() - freeColliderSlots.size(); }
    std::size_t BodyCount() const { return bodySlots.size() - freeBodySlots.size(); }
    std::size_t TriggerContactCount() const { return contacts.size(); }
    std::size_t SolidContactCount() const { return solver.Count(); }

    // One fixed step of dt seconds.
    void Simulate(float dt);

    void OnPhase(FramePhase phase, float dt) override;

private:
    friend class Collider;
    friend class ColliderHandle;
    friend class Rigidbody;

    static constexpr std::uint32_t kStatic = 0;  // solver body of everything without a body
    static constexpr std::uint32_t kBodyUnknown = ~0u;  // a collider registered since the last step
    // Surfaces closer than this already take part in contact resolution.
    static constexpr float kContactMargin = 0.02f;
    static constexpr float kMaxAngularSpeed = 50.0f;
    // A body slower than these for kTimeToSleep seconds falls asleep.
    static constexpr float kSleepSpeed = 0.05f;
    static constexpr float kSleepAngularSpeed = 0.1f;
    static constexpr float kTimeToSleep = 0.5f;

    struct ColliderSlot {
        Collider* collider = nullptr;
        std::uint32_t serial = 0;
    };
    struct IdentitySlot {
        Collider* collider = nullptr;
        std::uint32_t generation = 0;
    };
    struct BodySlot {
        Rigidbody* body = nullptr;
        std::uint32_t serial = 0;
    };
    // A registered collider as the steps see it: the list is kept across
    // steps in slot order, an entry added and removed with its registration.
    struct ActiveCollider {
        Collider* collider;
        std::uint32_t slot;
        std::uint32_t body;  // solver body; kStatic when it has none
        WorldShape shape;
        float reach;  // how far it may move this step, for speculative contacts
    };
    // A registered body as one step sees it, at its slot plus one; index 0
    // stands for the static world, and a free slot has no rigidbody.
    struct BodyState {
        Rigidbody* rigidbody = nullptr;
        bool dynamic = false;
        bool sleeping = false;  // dynamic, asleep for this step (until a touch wakes it)
        // The pose of a dynamic body. A kinematic one moves by its transform
        // alone and meets others only through its colliders' shapes.
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float solidVolume = 0.0f;
        glm::vec3 weightedCenter{0.0f};
        glm::mat3 inertiaPerMass{0.0f};  // about the centre of mass, world axes
    };
    struct TriggerContact {
        std::uint64_t key;  // the two serials, lower first
        std::uint32_t slotA, serialA, slotB, serialB;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // Identities outlive registration: they end only when the collider is destroyed.
    void AssignIdentity(Collider& collider);
    void ReleaseIdentity(Collider& collider);
    Collider* ResolveIdentity(std::uint32_t index, std::uint32_t generation) const {
        return index < identities.size() && identities[index].generation == generation ? identities[index].collider
                                                                                       : nullptr;
    }
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    void GatherBodies(float dt);
    void GatherBody(Rigidbody& rb, BodyState& state, SolverBody& solverBody, float dt);
    std::uint32_t FindBody(const Collider& collider) const;
    // Moves and hits the step can tell from the bodies alone do not wake
    // these; a solid collider coming or going might take away what a sleeping
    // body rests on, so that wakes every sleeping body for one step.
    void NudgeSleepers();
    bool Awake(std::uint32_t body) const { return body != kStatic && !bodyStates[body].sleeping; }
    void WakeForContact(std::uint32_t body);
    void UpdateSleep(float dt);
    void GatherColliders();
    void ComputeMassProperties();
    void IntegrateVelocities(float dt);
    void ResolveSolidContacts(float dt);
    void IntegratePositions(float dt);
    void FindTriggerContacts();
    void DeliverTriggerEnters();
    void Deliver(const TriggerContact& contact, bool toFirst);
    void NotifyObject(GameObject& object, const TriggerContact& contact, bool toFirst, std::uint32_t bodySlot,
                      std::uint32_t bodySerial);
    bool IsAlive(std::uint32_t slot, std::uint32_t serial) const {
        return slot < colliderSlots.size() && colliderSlots[slot].collider && colliderSlots[slot].serial == serial;
    }
    bool ContactAlive(const TriggerContact& c) const { return IsAlive(c.slotA, c.serialA) && IsAlive(c.slotB, c.serialB); }

    World& world;

    std::vector<ColliderSlot> colliderSlots;
    std::vector<std::uint32_t> freeColliderSlots;
    std::uint32_t nextColliderSerial = 0;
    std::vector<IdentitySlot> identities;
    std::vector<std::uint32_t> freeIdentities;
    std::vector<BodySlot> bodySlots;
    std::vector<std::uint32_t> freeBodySlots;
    std::uint32_t nextBodySerial = 0;
    std::uint64_t bodiesVersion = 1;  // changes whenever a body comes or goes
    // The objects of the registered bodies, by address (once per body), so
    // that finding a collider's body skips objects without one at a glance.
    std::vector<const GameObject*> bodyObjects;

    std::vector<ActiveCollider> active;
    // The bodies' and hierarchy's versions the entries' bodies were found at.
    std::uint64_t entriesBodiesVersion = 0;
    std::uint64_t entriesHierarchyVersion = 0;

    // Working storage of one step, reused.
    std::vector<BodyState> bodyStates;
    std::vector<SolverBody> solverBodies;
    std::vector<std::uint32_t> dynamicBodies;  // indices into bodyStates, ascending
    std::vector<Aabb> boxes;  // by index into active
    std::vector<LayerFilter> layerFilters;  // by index into active, as of this step
    std::vector<std::uint32_t> everyMember;
    std::vector<std::uint32_t> solidMembers;
    std::vector<BroadPair> pairs;
    SweepAndPrune solidBroadphase;
    SweepAndPrune triggerBroadphase{true};  // the contacts are put in order afterwards
    ContactSolver solver;
    LayerCollisionTable layerCollisions;

    std::vector<TriggerContact> contacts;  // overlapping at the last step, by key
    std::vector<TriggerContact> current;
    std::vector<TriggerContact> entered;
    bool delivering = false;
};

}  // namespace Engine
