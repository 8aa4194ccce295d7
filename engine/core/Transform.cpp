/*
 * Keeps a tree of local positions, rotations and scales and derives world matrices from it on
 * demand. A changed local value marks the node and its descendants dirty; the next matrix read
 * recomputes the node after its ancestors and gives the result a new version. World-space setters
 * convert through the parent and end in the local setters. Reparenting moves the object between
 * child lists and the World's root list, then lets the game object update its activation.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// Versions come from one counter, so a matrix recomputed anywhere never
// repeats a version a child has seen.
std::uint64_t matrixVersions = 0;
// Counts changes of parent links, not reordering of siblings. A move from one parent to another
// adds two, so compare values only for equality.
std::uint64_t hierarchyVersions = 1;
}  // namespace

std::uint64_t Transform::HierarchyVersion() { return hierarchyVersions; }

// A value equal to the one held (0 and -0, say) is still stored as given, but
// leaves the world matrix as it is.
void Transform::SetLocalPosition(const glm::vec3& value) {
    const bool changed = value != localPosition;
    localPosition = value;
    if (changed) MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& value) {
    const bool changed = value != localRotation;
    localRotation = value;
    if (changed) MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& value) {
    const bool changed = value != localScale;
    localScale = value;
    if (changed) MarkDirty();
}

void Transform::MarkDirty() {
    // Stopping early relies on a dirty node having only dirty descendants, which holds because
    // recomputing a node cleans its ancestors first.
    if (cache.dirty) return;
    cache.dirty = true;
    for (Transform* child : children) child->MarkDirty();
}

const glm::mat4& Transform::LocalToWorld() const {
    if (cache.dirty) RecomputeWorld();
    return cache.matrix;
}

void Transform::RecomputeWorld() const {
    // This call also refreshes the parent's cached rotation and scale, which are read directly
    // below.
    const glm::mat4* parentMatrix = parent ? &parent->LocalToWorld() : nullptr;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                            glm::scale(glm::mat4(1.0f), localScale);
    cache.matrix = parentMatrix ? *parentMatrix * local : local;
    cache.worldRotation = parent ? parent->cache.worldRotation * localRotation : localRotation;
    // Multiplied axis by axis, ignoring rotation: under a parent scaled (2, 1, 1), a child turned
    // 90 degrees about z still reports 2 on x, though its x axis is not stretched.
    cache.worldScale = parent ? parent->cache.worldScale * localScale : localScale;
    cache.version = ++matrixVersions;
    cache.dirty = false;
}

const glm::mat4& Transform::WorldToLocal() const {
    const glm::mat4& forward = LocalToWorld();
    // The inverse is computed only when asked for, and once per matrix version.
    if (cache.inverseVersion != cache.version) {
        cache.inverse = glm::inverse(forward);
        cache.inverseVersion = cache.version;
    }
    return cache.inverse;
}

Transform::WorldPose Transform::GetWorldPose() const {
    const glm::mat4& matrix = LocalToWorld();
    return {matrix, cache.worldRotation, cache.worldScale};
}

glm::vec3 Transform::Position() const {
    // Needs only the parent's matrix, so reading a position leaves this node's own matrix
    // uncomputed.
    return parent ? glm::vec3(parent->LocalToWorld() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

glm::quat Transform::Rotation() const {
    if (!parent) return localRotation;
    parent->LocalToWorld();
    return parent->cache.worldRotation * localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

// The middle angle comes back within -90 to 90 degrees, so a y of 120 reads as 60 with x and z
// turned by 180: the same rotation in other numbers.
glm::vec3 Transform::EulerAngles() const { return glm::degrees(glm::eulerAngles(Rotation())); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(glm::quat(glm::radians(degrees))); }
glm::vec3 Transform::LocalEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation)); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(glm::quat(glm::radians(degrees)));
}

glm::vec3 Transform::LossyScale() const {
    if (!parent) return localScale;
    parent->LocalToWorld();
    return parent->cache.worldScale * localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
    glm::vec3 dir = worldTarget - Position();
    // A target closer than about 1e-6 units gives no direction to normalize, so the rotation
    // stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    // Looking along the up axis leaves the roll undefined; any other up serves.
    glm::vec3 safeUp = up;
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f)
        safeUp = std::abs(dir.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    SetRotation(glm::quatLookAtLH(dir, safeUp));
}

// Leaves the object in neither a child list nor the root list; SetParent adds it to one of them
// next.
void Transform::DetachFromParent() {
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent = nullptr;
    ++hierarchyVersions;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose and the active state depend on the old parent, so they are read before the
    // links change.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();
    const bool wasActive = gameObject->ActiveInHierarchy();

    World& world = gameObject->GetWorld();
    if (parent) DetachFromParent();
    else world.RemoveRoot(*gameObject);
    parent = newParent;
    ++hierarchyVersions;
    if (parent) parent->children.push_back(this);
    else world.AddRoot(*gameObject);
    // The local values may stay the same, in which case the setters below would mark nothing.
    MarkDirty();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // Dividing by the magnitude and restoring the sign keeps mirrored parents right: world 6
        // under parent -2 gives -3. A zero parent axis gives 0 instead of a division by zero.
        SetLocalScale(worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-8f)) * glm::sign(parentScale));
    }
    // Comes last so that activation callbacks see the final parent and pose.
    gameObject->OnHierarchyActivationMaybeChanged(wasActive);
}

std::size_t Transform::SiblingCount() const {
    return parent ? parent->children.size() : gameObject->GetWorld().Roots().size();
}

int Transform::SiblingIndex() const {
    if (!parent) {
        const auto& roots = gameObject->GetWorld().Roots();
        return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject) - roots.begin());
    }
    return static_cast<int>(std::find(parent->children.begin(), parent->children.end(), this) -
                            parent->children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) {
        gameObject->GetWorld().MoveRoot(*gameObject, index);
        return;
    }
    auto& siblings = parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so the index is the final position: moving A to 5 in A, B, C
    // clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as its own child; SetParent thereby also refuses an
    // object as its own parent.
    for (const Transform* t = this; t; t = t->parent)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(const std::string& childName) const {
    // Searches direct children only; the first in sibling order wins when names repeat.
    for (Transform* child : children)
        if (child->gameObject->Name() == childName) return child;
    return nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

}  // namespace Engine
