#pragma once
// Position, rotation and scale of a game object relative to its parent, and the
// parent/child hierarchy. World values are derived through the parents.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *gameObject; }

    // Local values, relative to the parent. Setting a different value marks
    // this transform and everything under it for a new world matrix; setting
    // the same value again costs nothing.
    const glm::vec3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& value);
    const glm::quat& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& value);
    const glm::vec3& LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& value);

    // World values.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const;  // degrees
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;
    // Cached: recomputed only when this transform or one of its parents
    // changed since the last call, so an unchanged pose costs one flag test.
    // The world rotation and scale and the inverse ride on the same cache.
    const glm::mat4& LocalToWorld() const;
    // Stays the same for as long as the world matrix does, so that what was
    // worked out from the pose (bounds, draw lists) can tell it is still
    // valid; a new value means the pose may have changed. Never 0, and never
    // a value another transform has had.
    std::uint64_t WorldVersion() const {
        LocalToWorld();
        return cache.version;
    }
    const glm::mat4& WorldToLocal() const;
    // The matrix, rotation and lossy scale together, for one look up the
    // parents instead of three.
    struct WorldPose {
        const glm::mat4& matrix;
        glm::quat rotation;
        glm::vec3 scale;
    };
    WorldPose GetWorldPose() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = glm::vec3(0, 1, 0));
    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }

    // Hierarchy.
    Transform* Parent() const { return parent; }
    // Re-parents; with worldPositionStays the world pose is kept, else the
    // local values are kept. A null parent makes the object a root.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const { return children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& Children() const { return children; }
    // Makes room for this many children up front, so that parenting objects
    // here during play does not allocate.
    void ReserveChildren(std::size_t capacity) { children.reserve(capacity); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingCount()) - 1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& other) const;  // true for itself too
    Transform* Find(const std::string& childName) const;  // direct children only
    Transform& Root();

    // Changes whenever any transform anywhere gains or loses a parent, so that
    // what was worked out from the hierarchy can tell it is still valid.
    static std::uint64_t HierarchyVersion();

private:
    friend class World;
    std::size_t SiblingCount() const;
    void DetachFromParent();
    // Marks this transform and its subtree for a new world matrix. A dirty
    // transform's subtree is dirty already, so the walk stops there.
    void MarkDirty();
    void RecomputeWorld() const;

    GameObject* gameObject;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    // The world matrix as last computed. While `dirty` is set it may be stale
    // (a local value or a parent changed); a clean transform's parents are
    // all clean, so a clean matrix is current without looking up the chain.
    struct MatrixCache {
        glm::mat4 matrix{1.0f};
        glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 worldScale{1.0f};
        glm::mat4 inverse{1.0f};
        std::uint64_t inverseVersion = 0;  // the version `inverse` was computed from
        std::uint64_t version = 0;         // 0: never computed
        bool dirty = true;
    };
    mutable MatrixCache cache;
};

}  // namespace Engine
