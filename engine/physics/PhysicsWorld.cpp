/*
 * Advances the rigid bodies by one fixed step at a time and then reports new trigger overlaps.
 * Simulate copies the registered bodies and colliders into per-step arrays, applies forces to
 * velocities, lets the contact solver correct those velocities, moves the transforms, and finally
 * compares this step's trigger pairs with the previous step's. Body indices in those arrays are
 * the slot plus one, so that entry 0 can stand for static geometry. Colliders and bodies are held
 * by raw pointer in reusable slots, and a serial number tells a slot's present occupant from an
 * earlier one. Trigger callbacks run last and may unregister anything, so delivery checks slots
 * and serials again between calls. Raycasts and direct overlap tests bypass the step's arrays and
 * read the current shapes.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {
namespace {

// Starting capacities, not limits: the containers filled here still grow past them.
constexpr std::size_t kReservedColliders = 1024;
constexpr std::size_t kReservedBodies = 512;
constexpr std::size_t kReservedPairs = 4096;
constexpr std::size_t kReservedContacts = 2048;

constexpr float kPi = 3.14159265358979f;

// Whatever is not a sphere is measured as a box from its half extents, so half extents of 0.5 give
// 8 * 0.125 = 1.
float Volume(const WorldShape& shape) {
    if (shape.kind == ShapeKind::Sphere) return 4.0f / 3.0f * kPi * shape.radius * shape.radius * shape.radius;
    return 8.0f * shape.halfExtents.x * shape.halfExtents.y * shape.halfExtents.z;
}

// Inertia of the shape about its own centre, per unit of mass, in world axes.
glm::mat3 UnitInertia(const WorldShape& shape) {
    // A solid ball has 2/5 r² about any axis, so the matrix is the same in any orientation and
    // needs no turning.
    if (shape.kind == ShapeKind::Sphere) return glm::mat3(0.4f * shape.radius * shape.radius);
    const glm::vec3 h2 = shape.halfExtents * shape.halfExtents;
    // The usual 1/12 (b² + c²) for full side lengths becomes 1/3 (b² + c²) for half extents. A
    // cube with half extents 0.5 gets (0.25 + 0.25) / 3 = 1/6 on each axis.
    const glm::mat3 local(glm::vec3((h2.y + h2.z) / 3.0f, 0, 0), glm::vec3(0, (h2.x + h2.z) / 3.0f, 0),
                          glm::vec3(0, 0, (h2.x + h2.y) / 3.0f));
    // Turns the diagonal matrix from the box's axes into world axes. The transpose serves as the
    // inverse, which holds only while the axes are orthonormal.
    return shape.axes * local * glm::transpose(shape.axes);
}

// Inertia of a point mass at offset d from the reference point.
glm::mat3 OffsetInertia(const glm::vec3& d) {
    // The parallel axis term, per unit of mass. For d = (2, 0, 0) it is diag(0, 4, 4): an offset
    // along x adds nothing to turning about x.
    return glm::mat3(glm::dot(d, d)) - glm::outerProduct(d, d);
}

// One first-order step of q' = ½ w q, with w in world axes, hence the multiplication from the
// left. The sum is no longer of unit length, so without normalising the rotation would drift and
// begin to scale.
glm::quat Integrate(const glm::quat& q, const glm::vec3& w, float dt) {
    const glm::quat spin(0.0f, w.x, w.y, w.z);
    return glm::normalize(q + (spin * q) * (0.5f * dt));
}

// The smaller serial goes in the high half, so the order of the arguments does not matter: (7, 3)
// and (3, 7) both give 3 << 32 | 7.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
}

// The range is tested first because shifting by a negative amount or by 32 or more is undefined. A
// layer outside 0 to 31 therefore matches no mask, not even a full one.
bool InLayerMask(int layer, std::uint32_t mask) {
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

}  // namespace

// Reserves the working storage before hooking into the fixed step, which is what later calls
// OnPhase.
PhysicsWorld::PhysicsWorld(World& w) : world(w) {
    colliderSlots.reserve(kReservedColliders);
    freeColliderSlots.reserve(kReservedColliders);
    identities.reserve(kReservedColliders);
    freeIdentities.reserve(kReservedColliders);
    bodySlots.reserve(kReservedBodies);
    freeBodySlots.reserve(kReservedBodies);
    bodyObjects.reserve(kReservedBodies);
    bodyStates.reserve(kReservedBodies);
    dynamicBodies.reserve(kReservedBodies);
    solverBodies.reserve(kReservedBodies);
    active.reserve(kReservedColliders);
    boxes.reserve(kReservedColliders);
    layerFilters.reserve(kReservedColliders);
    pairs.reserve(kReservedPairs);
    everyMember.reserve(kReservedColliders);
    solidMembers.reserve(kReservedColliders);
    solidBroadphase.Reserve(kReservedColliders);
    triggerBroadphase.Reserve(kReservedColliders);
    solver.Reserve(kReservedContacts);
    contacts.reserve(kReservedContacts);
    current.reserve(kReservedContacts);
    entered.reserve(kReservedContacts);
    world.Hook(FramePhase::FixedStep, *this);
}

// Clears the back pointers, since the colliders and bodies are not owned here and may outlive this
// object. Identities need their own loop because a collider keeps its identity after it is
// unregistered.
PhysicsWorld::~PhysicsWorld() {
    for (ColliderSlot& s : colliderSlots)
        if (s.collider) s.collider->physics = nullptr;
    for (IdentitySlot& s : identities)
        if (s.collider) s.collider->identityOwner = nullptr;
    for (BodySlot& s : bodySlots)
        if (s.body) s.body->physics = nullptr;
    world.Unhook(*this);
}

// --- registry --------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    // Makes a repeated call harmless; a second entry for the same collider would otherwise take
    // another slot.
    if (collider.physics) return;
    std::uint32_t slot;
    if (!freeColliderSlots.empty()) {
        slot = freeColliderSlots.back();
        freeColliderSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(colliderSlots.size());
        colliderSlots.emplace_back();
    }
    // The slot may be a reused one, but the serial is new for each registration, so a trigger
    // contact recorded for the former occupant cannot be mistaken for this one.
    colliderSlots[slot] = {&collider, ++nextColliderSerial};
    collider.physics = this;
    collider.slot = slot;
    collider.serial = colliderSlots[slot].serial;
    // The step's list stays in slot order, the order every step has always seen.
    const auto at = std::lower_bound(active.begin(), active.end(), slot,
                                     [](const ActiveCollider& entry, std::uint32_t s) { return entry.slot < s; });
    // kBodyUnknown makes the next GatherColliders look up the body and fill in the shape; until
    // then the entry holds only the pointer and the slot.
    active.insert(at, ActiveCollider{&collider, slot, kBodyUnknown, {}, 0.0f});
    // A new solid may touch or push a resting body. Triggers exert no forces, so they leave
    // sleepers alone.
    if (!collider.isTrigger) NudgeSleepers();
}

// Gives the collider an index and generation that are independent of registration. A reused index
// carries the generation that ReleaseIdentity raised, so older handles to it do not match.
void PhysicsWorld::AssignIdentity(Collider& collider) {
    if (collider.identityOwner) return;
    std::uint32_t index;
    if (!freeIdentities.empty()) {
        index = freeIdentities.back();
        freeIdentities.pop_back();
    } else {
        index = static_cast<std::uint32_t>(identities.size());
        identities.emplace_back();
    }
    identities[index].collider = &collider;
    collider.identityOwner = this;
    collider.identity = index;
    collider.identityGeneration = identities[index].generation;
}

void PhysicsWorld::ReleaseIdentity(Collider& collider) {
    // Also stops a second release, which would put the same index on the free list twice and hand
    // it to two colliders.
    if (collider.identityOwner != this) return;
    IdentitySlot& slot = identities[collider.identity];
    slot.collider = nullptr;
    ++slot.generation;  // every handle to it now reads null
    freeIdentities.push_back(collider.identity);
    collider.identityOwner = nullptr;
}

// May run inside a trigger callback: it edits the slots, active and contacts, while the delivery
// loop walks entered, so that loop's iterators stay valid.
void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.physics != this) return;
    const std::uint32_t serial = collider.serial;
    colliderSlots[collider.slot].collider = nullptr;
    freeColliderSlots.push_back(collider.slot);
    const auto at = std::lower_bound(active.begin(), active.end(), collider.slot,
                                     [](const ActiveCollider& entry, std::uint32_t s) { return entry.slot < s; });
    if (at != active.end() && at->collider == &collider) active.erase(at);
    collider.physics = nullptr;
    // The solid may have been holding up a sleeping body, which would otherwise stay hanging in
    // place.
    if (!collider.isTrigger) NudgeSleepers();
    // Its contacts end now, so that enabling it again enters again.
    std::erase_if(contacts, [serial](const TriggerContact& c) { return c.serialA == serial || c.serialB == serial; });
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (body.physics) return;
    std::uint32_t slot;
    if (!freeBodySlots.empty()) {
        slot = freeBodySlots.back();
        freeBodySlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(bodySlots.size());
        bodySlots.emplace_back();
    }
    bodySlots[slot] = {&body, ++nextBodySerial};
    body.physics = this;
    body.slot = slot;
    body.WakeUp();
    // Kept sorted by address for the binary search in FindBody. An object with two registered
    // bodies appears twice, one entry per body.
    bodyObjects.insert(std::upper_bound(bodyObjects.begin(), bodyObjects.end(), &body.GetGameObject(), std::less<>{}),
                       &body.GetGameObject());
    // Makes the next GatherColliders look up the body of all active colliders again, as this one
    // may now be the nearest for some of them.
    ++bodiesVersion;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (body.physics != this) return;
    bodySlots[body.slot].body = nullptr;
    freeBodySlots.push_back(body.slot);
    const auto object = std::lower_bound(bodyObjects.begin(), bodyObjects.end(), &body.GetGameObject(), std::less<>{});
    // Erases a single entry, so an object that still holds another registered body remains
    // findable.
    if (object != bodyObjects.end() && *object == &body.GetGameObject()) bodyObjects.erase(object);
    body.physics = nullptr;
    ++bodiesVersion;
    NudgeSleepers();
}

// A sleeping body is not integrated and would not notice that its surroundings changed. Hence this
// runs when a solid collider comes or goes, when a body goes, and when layer rules change.
void PhysicsWorld::NudgeSleepers() {
    // Keeps their still time, so that those still resting fall asleep again
    // at the end of the next step.
    for (BodySlot& slot : bodySlots)
        if (slot.body) slot.body->sleeping = false;
}

// --- the step --------------------------------------------------------------

void PhysicsWorld::OnPhase(FramePhase phase, float dt) {
    if (phase == FramePhase::FixedStep) Simulate(dt);
}

void PhysicsWorld::Simulate(float dt) {
    // A step started from a trigger callback would rebuild entered while DeliverTriggerEnters is
    // iterating over it. A zero dt would also divide by zero in GatherBody.
    if (delivering || dt <= 0.0f) return;
    // The order matters: colliders add their volumes to the body states just reset, mass
    // properties need those sums, and velocities need the inverse masses. Triggers are searched
    // only after the bodies have moved, so callbacks see the final positions.
    GatherBodies(dt);
    GatherColliders();
    ComputeMassProperties();
    IntegrateVelocities(dt);
    ResolveSolidContacts(dt);
    IntegratePositions(dt);
    UpdateSleep(dt);
    FindTriggerContacts();
    DeliverTriggerEnters();
}

void PhysicsWorld::GatherBodies(float dt) {
    // Both arrays are reset and have one entry more than there are slots. Entry 0 and the entries
    // of empty slots keep their defaults, so static geometry can be indexed like a body without
    // being dynamic.
    bodyStates.assign(bodySlots.size() + 1, BodyState{});
    solverBodies.assign(bodySlots.size() + 1, SolverBody{});
    dynamicBodies.clear();
    for (std::uint32_t slot = 0; slot < bodySlots.size(); ++slot) {
        Rigidbody* rb = bodySlots[slot].body;
        if (!rb) continue;
        GatherBody(*rb, bodyStates[slot + 1], solverBodies[slot + 1], dt);
        if (bodyStates[slot + 1].dynamic) dynamicBodies.push_back(slot + 1);
    }
}

void PhysicsWorld::GatherBody(Rigidbody& rb, BodyState& state, SolverBody& solverBody, float dt) {
    Transform& t = rb.GetTransform();
    if (rb.hasMovePosition) {
        // Must read the old position before it is overwritten. Moving 0.1 in a step of 0.02 gives
        // a velocity of 5, which lets the solver push what the body runs into. A dynamic body is
        // simply placed, gaining no velocity from the move.
        if (rb.isKinematic) solverBody.velocity = (rb.movePosition - t.Position()) / dt;
        t.SetPosition(rb.movePosition);
        rb.hasMovePosition = false;
    }
    if (rb.hasMoveRotation) {
        t.SetRotation(rb.moveRotation);
        rb.hasMoveRotation = false;
    }
    state.rigidbody = &rb;
    state.dynamic = !rb.isKinematic;
    if (!state.dynamic) {
        rb.sleeping = false;
        rb.linear = {};  // what was added while it was dynamic is dropped
        rb.angular = {};
        return;
    }
    state.position = t.Position();
    state.rotation = t.Rotation();
    // The requested moves above were applied first, so a sleeper displaced by one of them is
    // caught by this comparison too. It is exact: the smallest difference wakes the body.
    if (rb.sleeping && (rb.velocity != glm::vec3(0.0f) || rb.angularVelocity != glm::vec3(0.0f) ||
                        state.position != rb.sleepPosition || state.rotation != rb.sleepRotation))
        rb.WakeUp();  // set moving or moved by code
    state.sleeping = rb.sleeping;
}

// Climbs from the collider's own object towards the root and takes the nearest body, returning its
// slot plus one, or kStatic when there is none.
std::uint32_t PhysicsWorld::FindBody(const Collider& collider) const {
    std::uint32_t found = kStatic;
    for (const Transform* t = &collider.GetTransform(); t && found == kStatic; t = t->Parent()) {
        // Most objects hold no body: only those that do are searched.
        if (!std::binary_search(bodyObjects.begin(), bodyObjects.end(), &t->GetGameObject(), std::less<>{})) continue;
        for (const auto& component : t->GetGameObject().Components()) {
            const auto* body = dynamic_cast<const Rigidbody*>(component.get());
            // A body not registered here is passed over, and the search goes on to the parents.
            if (body && body->physics == this) {
                found = body->slot + 1;
                break;
            }
        }
    }
    return found;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Setting a rule to the value it already has must not wake the sleepers.
    if (layerCollisions.Ignores(a, b) == ignore) return;
    layerCollisions.SetIgnore(a, b, ignore);
    NudgeSleepers();  // what a sleeping body rests on may no longer hold it
}

void PhysicsWorld::GatherColliders() {
    // Which body a collider belongs to changes only when a body comes or goes
    // or the hierarchy changes; a collider registered since is looked up anew.
    const bool bodiesChanged =
        bodiesVersion != entriesBodiesVersion || Transform::HierarchyVersion() != entriesHierarchyVersion;
    entriesBodiesVersion = bodiesVersion;
    entriesHierarchyVersion = Transform::HierarchyVersion();
    everyMember.clear();
    solidMembers.clear();
    // Filters run parallel to active: the broadphase members and pairs are indices into that list.
    layerFilters.resize(active.size());
    for (std::uint32_t i = 0; i < active.size(); ++i) {
        ActiveCollider& entry = active[i];
        const Collider& collider = *entry.collider;
        const int layer = collider.GetGameObject().layer;
        // A layer outside the table meets everything, as every layer does by default.
        layerFilters[i] = InLayerMask(layer, LayerTable::kEverything) ? LayerFilter{1u << layer, layerCollisions.MeetsMask(layer)}
                                                                      : LayerFilter{~0u, ~0u};
        if (bodiesChanged || entry.body == kBodyUnknown) entry.body = FindBody(collider);
        // Read afresh each step, as transforms may have changed since the last one.
        entry.shape = collider.GetWorldShape();
        everyMember.push_back(i);
        if (collider.isTrigger) continue;
        solidMembers.push_back(i);
        if (entry.body == kStatic) continue;
        BodyState& state = bodyStates[entry.body];
        // The floor keeps a flat or zero-sized collider from making solidVolume zero and the
        // divisions that follow invalid.
        const float volume = std::max(Volume(entry.shape), 1e-9f);
        state.solidVolume += volume;
        // Summed here and divided in ComputeMassProperties. Volume 1 at x = 0 and volume 3 at x =
        // 4 give 12 / 4 = 3 as the centre.
        state.weightedCenter += entry.shape.center * volume;
    }
}

void PhysicsWorld::ComputeMassProperties() {
    // The mass is spread over the body's solid colliders by volume.
    for (std::size_t i = 1; i < bodyStates.size(); ++i) {
        const BodyState& state = bodyStates[i];
        solverBodies[i].centerOfMass =
            state.solidVolume > 0.0f ? state.weightedCenter / state.solidVolume : state.position;
    }
    for (const ActiveCollider& entry : active) {
        // Only a dynamic body turns; a kinematic one's inertia is never used.
        if (entry.body == kStatic || entry.collider->isTrigger || !bodyStates[entry.body].dynamic) continue;
        BodyState& state = bodyStates[entry.body];
        // Must use the same floor as GatherColliders, or the shares of one body would not add up
        // to 1.
        const float share = std::max(Volume(entry.shape), 1e-9f) / state.solidVolume;
        const glm::vec3 offset = entry.shape.center - solverBodies[entry.body].centerOfMass;
        // Each collider adds its own inertia plus the term for its distance from the body's centre
        // of mass, weighted by its share. The sum is per unit of mass and in world axes, so it is
        // rebuilt each step as the body turns.
        state.inertiaPerMass += (UnitInertia(entry.shape) + OffsetInertia(offset)) * share;
    }
    for (const std::uint32_t i : dynamicBodies) {  // static and kinematic bodies keep zero inverse mass
        const BodyState& state = bodyStates[i];
        SolverBody& body = solverBodies[i];
        const float mass = std::max(state.rigidbody->mass, 1e-6f);
        glm::mat3 inertia = state.inertiaPerMass * mass;
        // Guards the inverse below against a body without solid colliders and against a nearly
        // singular matrix. With three equal moments the limit corresponds to about 1e-6 each.
        if (state.solidVolume <= 0.0f || std::abs(glm::determinant(inertia)) < 1e-18f)
            inertia = glm::mat3(0.1f * mass);  // a ball of radius 0.5
        body.inverseMass = 1.0f / mass;
        body.inverseInertia = glm::inverse(inertia);
    }
}

void PhysicsWorld::IntegrateVelocities(float dt) {
    for (const std::uint32_t i : dynamicBodies) {
        Rigidbody& rb = *bodyStates[i].rigidbody;
        SolverBody& body = solverBodies[i];
        if (!bodyStates[i].sleeping) {
            glm::vec3 v = rb.velocity;
            // Force is divided by mass and scaled by time, acceleration only scaled by time. A
            // force of 10 on mass 2 over 0.02 adds 0.1.
            v += ((rb.useGravity ? gravity : glm::vec3(0.0f)) + rb.linear.force * body.inverseMass +
                  rb.linear.acceleration) * dt;
            // Impulses and velocity changes act at once, so neither is scaled by dt.
            v += rb.linear.impulse * body.inverseMass + rb.linear.velocityChange;
            // Clamped at zero because strong drag would otherwise reverse the motion: drag 60 with
            // dt 0.02 gives a factor of -0.2.
            v *= std::max(0.0f, 1.0f - rb.drag * dt);

            glm::vec3 w = rb.angularVelocity;
            w += body.inverseInertia * (rb.angular.force * dt + rb.angular.impulse);
            w += rb.angular.acceleration * dt + rb.angular.velocityChange;
            w *= std::max(0.0f, 1.0f - rb.angularDrag * dt);
            const float speed = glm::length(w);
            // Scales the whole vector, so the axis of rotation is kept.
            if (speed > kMaxAngularSpeed) w *= kMaxAngularSpeed / speed;

            body.velocity = v;
            body.angularVelocity = w;
        }
        // Sleeping bodies are cleared as well, so nothing added before this step carries over into
        // a later one.
        rb.linear = {};
        rb.angular = {};
    }
}

void PhysicsWorld::ResolveSolidContacts(float dt) {
    solver.Clear();
    boxes.resize(active.size());  // by index into active; the triggers' are not needed here
    for (const std::uint32_t i : solidMembers) {
        ActiveCollider& entry = active[i];
        Aabb box = entry.shape.Bounds();
        // Static shapes keep zero, because the contact test below adds the reach of both sides.
        entry.reach = 0.0f;
        if (entry.body != kStatic) {
            const SolverBody& body = solverBodies[entry.body];
            // An upper bound on how far any point of the shape lies from the centre of mass: half
            // the box diagonal plus the distance between the two centres.
            const float extent = glm::length(box.max - box.min) * 0.5f +
                                 glm::length(entry.shape.center - body.centerOfMass);
            // The farthest any point can travel this step. At speed 10 without spin and dt 0.02 it
            // is 0.2, so the box and the contact margin grow by that much and a fast body meets
            // the obstacle before passing it.
            entry.reach = (glm::length(body.velocity) + glm::length(body.angularVelocity) * extent) * dt;
            box = box.Expanded(entry.reach + kContactMargin);
        }
        boxes[i] = box;
    }
    // Triggers never take part in solid contacts, so they stay out of this sweep.
    solidBroadphase.FindPairs(boxes, solidMembers, pairs, &layerFilters);

    Narrowphase::Manifold manifold;
    for (const BroadPair& pair : pairs) {
        const ActiveCollider& a = active[pair.first];
        const ActiveCollider& b = active[pair.second];
        // Equal indices mean two parts of one body or two static shapes, neither of which can push
        // the other.
        if (a.collider->isTrigger || b.collider->isTrigger || a.body == b.body) continue;
        const BodyState& stateA = bodyStates[a.body];
        const BodyState& stateB = bodyStates[b.body];
        if (!(stateA.dynamic && !stateA.sleeping) && !(stateB.dynamic && !stateB.sleeping)) {
            // Neither moves by itself: only a kinematic body can still wake a sleeping one.
            const bool kinematicMeetsSleeper = (stateA.sleeping && b.body != kStatic && !stateB.dynamic) ||
                                               (stateB.sleeping && a.body != kStatic && !stateA.dynamic);
            if (!kinematicMeetsSleeper) continue;
        }
        if (!Narrowphase::Collide(a.shape, b.shape, kContactMargin + a.reach + b.reach, manifold)) continue;
        // Waking comes before the contact is added, so that the woken body is moved in
        // IntegratePositions. Its velocity was not integrated this step, so it enters the solver
        // without gravity.
        if (Awake(a.body)) WakeForContact(b.body);
        if (Awake(b.body)) WakeForContact(a.body);
        const float friction = 0.5f * (a.collider->friction + b.collider->friction);
        const float bounciness = 0.5f * (a.collider->bounciness + b.collider->bounciness);
        solver.AddManifold(manifold, a.body, b.body, friction, bounciness, solverBodies, dt);
    }
    // Leaves the corrected velocities in solverBodies, where IntegratePositions picks them up.
    solver.Solve(solverBodies, solverIterations);
}

void PhysicsWorld::IntegratePositions(float dt) {
    for (const std::uint32_t i : dynamicBodies) {
        const BodyState& state = bodyStates[i];
        if (state.sleeping) continue;
        const SolverBody& body = solverBodies[i];
        Rigidbody& rb = *state.rigidbody;
        // Move the centre of mass and turn about it; the transform follows.
        const glm::vec3 localOrigin = glm::inverse(state.rotation) * (state.position - body.centerOfMass);
        const glm::quat rotation = Integrate(state.rotation, body.angularVelocity, dt);
        const glm::vec3 center = body.centerOfMass + body.velocity * dt;
        Transform& t = rb.GetTransform();
        // The origin's offset from the centre of mass was taken in the body's own axes with the
        // old rotation, and is now turned by the new one. An origin 1 below the centre, turned 90
        // degrees about z, ends up 1 to the +x side.
        t.SetPosition(center + rotation * localOrigin);
        t.SetRotation(rotation);
        // Stores the solved velocity, from which the next step's integration starts.
        rb.velocity = body.velocity;
        rb.angularVelocity = body.angularVelocity;
    }
    // The trigger search reads these cached shapes, which would otherwise still show the poses
    // from before the move.
    for (ActiveCollider& entry : active)
        if (bodyStates[entry.body].dynamic && !bodyStates[entry.body].sleeping)
            entry.shape = entry.collider->GetWorldShape();
}

void PhysicsWorld::WakeForContact(std::uint32_t body) {
    BodyState& state = bodyStates[body];
    if (!state.sleeping) return;
    // Woken by a touch, it keeps its still time: still resting at the end of
    // the step, it falls asleep again, so two resting neighbours never keep
    // waking each other.
    state.sleeping = false;
    // Both flags are needed: the state's is read for the rest of this step, the rigidbody's is
    // what the next step copies.
    state.rigidbody->sleeping = false;
}

void PhysicsWorld::UpdateSleep(float dt) {
    for (const std::uint32_t i : dynamicBodies) {
        const BodyState& state = bodyStates[i];
        if (state.sleeping) continue;
        Rigidbody& rb = *state.rigidbody;
        const bool still = glm::length(rb.velocity) < kSleepSpeed && glm::length(rb.angularVelocity) < kSleepAngularSpeed;
        // A single step above either speed limit restarts the wait. A body that was only nudged
        // awake still has its full time, so one quiet step puts it back to sleep.
        rb.stillTime = still ? rb.stillTime + dt : 0.0f;
        if (allowSleeping && rb.stillTime >= kTimeToSleep) rb.Sleep();
    }
}

// --- triggers --------------------------------------------------------------

void PhysicsWorld::FindTriggerContacts() {
    // Rebuilt for all active colliders from the moved shapes and without the reach, since triggers
    // report actual overlap and not an approach.
    boxes.clear();
    for (const ActiveCollider& entry : active) boxes.push_back(entry.shape.Bounds());
    triggerBroadphase.FindPairs(boxes, everyMember, pairs, &layerFilters);

    current.clear();
    for (const BroadPair& pair : pairs) {
        const ActiveCollider& a = active[pair.first];
        const ActiveCollider& b = active[pair.second];
        if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
        if (a.body == b.body) continue;  // the same body, or both static
        if (!Narrowphase::Overlaps(a.shape, b.shape)) continue;
        const std::uint32_t serialA = colliderSlots[a.slot].serial;
        const std::uint32_t serialB = colliderSlots[b.slot].serial;
        // The lower serial becomes side A, whatever order the broadphase returned the pair in.
        const bool aFirst = serialA < serialB;
        current.push_back(aFirst ? TriggerContact{PairKey(serialA, serialB), a.slot, serialA, b.slot, serialB}
                                 : TriggerContact{PairKey(serialA, serialB), b.slot, serialB, a.slot, serialA});
    }
    // The comparison below walks two lists side by side and needs both in key order. The contacts
    // list is last step's sorted one, and erasing from it in Unregister keeps its order.
    std::sort(current.begin(), current.end(), [](const TriggerContact& l, const TriggerContact& r) { return l.key < r.key; });

    entered.clear();
    // Previous keys {1, 4} and current keys {1, 3, 4} leave only 3 in entered. The iterator never
    // moves back, so the lists are passed over once.
    auto previous = contacts.begin();
    for (const TriggerContact& c : current) {
        while (previous != contacts.end() && previous->key < c.key) ++previous;
        if (previous == contacts.end() || previous->key != c.key) entered.push_back(c);
    }
    // This step's pairs become the reference for the next. A pair that has separated is no longer
    // among them, so it enters again when it next overlaps.
    contacts.swap(current);
}

void PhysicsWorld::DeliverTriggerEnters() {
    delivering = true;
    for (const TriggerContact& contact : entered) {
        Deliver(contact, true);
        Deliver(contact, false);
    }
    entered.clear();
    delivering = false;
}

void PhysicsWorld::Deliver(const TriggerContact& contact, bool toFirst) {
    // Callbacks for an earlier contact, or for the first side of this one, may have removed a
    // collider; its slot must be checked before it is dereferenced.
    if (!ContactAlive(contact)) return;
    Collider& self = *colliderSlots[toFirst ? contact.slotA : contact.slotB].collider;
    GameObject& own = self.GetGameObject();
    Rigidbody* body = self.AttachedRigidbody();
    // Slot and serial are noted before any callback runs, because afterwards the body pointer may
    // dangle and can only be compared, not followed.
    const std::uint32_t bodySlot = body ? body->slot : 0;
    const std::uint32_t bodySerial = body ? bodySlots[bodySlot].serial : 0;
    GameObject* bodyObject = body ? &body->GetGameObject() : nullptr;
    NotifyObject(own, contact, toFirst, 0, 0);
    // A body on the collider's own object has been served already; going on would call its
    // components twice.
    if (!bodyObject || bodyObject == &own) return;
    if (bodySlots[bodySlot].body != body || bodySlots[bodySlot].serial != bodySerial) return;  // gone meanwhile
    NotifyObject(*bodyObject, contact, toFirst, bodySlot, bodySerial);
}

void PhysicsWorld::NotifyObject(GameObject& object, const TriggerContact& contact, bool toFirst,
                                std::uint32_t bodySlot, std::uint32_t bodySerial) {
    // A callback may disable, deactivate or destroy either side (and with it
    // this object): check before touching anything again.
    for (std::size_t i = 0;; ++i) {
        if (!ContactAlive(contact)) return;
        // Serial 0 means the object is the collider's own, which the contact check covers. A
        // body's object needs this extra test, as it can vanish while both colliders remain.
        if (bodySerial != 0 && (!bodySlots[bodySlot].body || bodySlots[bodySlot].serial != bodySerial)) return;
        if (i >= object.Components().size()) return;
        Component& component = *object.Components()[i];
        Collider& other = *colliderSlots[toFirst ? contact.slotB : contact.slotA].collider;
        if (component.IsActiveAndEnabled()) component.OnTriggerEnter(other);
    }
}

// --- queries ---------------------------------------------------------------

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, std::uint32_t layerMask, bool hitTriggers) const {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused too. An infinite maxDistance is
    // accepted.
    if (!(length > 1e-12f) || !(maxDistance >= 0.0f)) return false;
    const glm::vec3 unit = direction / length;
    bool found = false;
    float nearest = maxDistance;
    // Goes through the registry and asks for current shapes, so a transform moved since the last
    // step is seen where it is now.
    for (const ColliderSlot& slot : colliderSlots) {
        Collider* collider = slot.collider;
        if (!collider || (collider->isTrigger && !hitTriggers)) continue;
        if (!InLayerMask(collider->GetGameObject().layer, layerMask)) continue;
        float distance;
        glm::vec3 normal;
        // Passing nearest as the limit shortens the ray with each hit, so shapes farther away can
        // be rejected early.
        if (!Narrowphase::Raycast(collider->GetWorldShape(), origin, unit, nearest, distance, normal)) continue;
        // The first hit may lie exactly at maxDistance. After that, ties keep the earlier slot:
        // hits at 5, 3 and 3 end with the second.
        if (found && distance >= nearest) continue;
        found = true;
        nearest = distance;
        hit.collider = collider;
        hit.distance = distance;
        hit.normal = normal;
        hit.point = origin + unit * distance;
    }
    if (!found) {
        hit = RaycastHit{};
        return false;
    }
    hit.rigidbody = hit.collider->AttachedRigidbody();
    // When the collider belongs to a body, the body's transform is reported, not that of the child
    // object that was struck.
    hit.transform = hit.rigidbody ? &hit.rigidbody->GetTransform() : &hit.collider->GetTransform();
    return true;
}

// Tests only the two current shapes: registration, layers and trigger flags play no part.
bool PhysicsWorld::Overlaps(const Collider& a, const Collider& b) {
    return Narrowphase::Overlaps(a.GetWorldShape(), b.GetWorldShape());
}

}  // namespace Engine
