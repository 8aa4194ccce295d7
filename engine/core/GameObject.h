#pragma once
// A named object in the scene: a transform, components, a tag, a layer and an
// active flag. Objects are owned by the World; create them with
// World::CreateObject and destroy them with World::Destroy.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"

namespace Engine {

class Component;
class World;

class GameObject {
public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    World& GetWorld() const { return *world; }
    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    std::string tag = "Untagged";
    int layer = 0;
    bool CompareTag(const std::string& t) const { return tag == t; }

    bool ActiveSelf() const { return activeSelf; }
    // Kept up to date on every activation change, so asking is free.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyed; }

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // Adds a component made elsewhere (by the content loader, say).
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // This object first, then each ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->Parent())
            if (T* found = t->GetGameObject().GetComponent<T>()) return found;
        return nullptr;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (const Transform* child : transform.Children())
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        GetComponents(out);
        for (const Transform* child : transform.Children())
            child->GetGameObject().GetComponentsInChildren(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    Component& Attach(std::unique_ptr<Component> component);
    // Runs the activation callbacks of this subtree after a change that may
    // have changed whether it is active in the hierarchy.
    void OnHierarchyActivationMaybeChanged(bool wasActiveInHierarchy);
    void PropagateActivation(bool nowActive);
    // Whether this object and all its parents are active, by walking up.
    bool ComputeActiveInHierarchy() const;
    void SetActiveInHierarchyBelow(bool nowActive);
    void RunActivationCallbacks(bool nowActive);

    World* world;
    std::string name;
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyed = false;
};

}  // namespace Engine
