#pragma once
// Base of every behaviour attached to a game object.
//
// Callback order, for the components of one object in the order they were
// added, and across objects in creation order:
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before its first Update, in the frame after it was enabled
//   FixedUpdate, OnTriggerEnter   during the fixed physics steps
//   Update, LateUpdate           every frame while active and enabled
//   OnDisable  each time it stops being active and enabled (also before OnDestroy)
//   OnDestroy  once, when the object or the component is destroyed (only if Awake ran)
// Routines a component hosts stop when its object becomes inactive or is destroyed.
#include <cstdint>
#include <string>

namespace Engine {

class GameObject;
class Transform;
class World;
class Collider;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    // Convenience lookups on the owning object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

protected:
    // The frame callbacks do nothing here. These empty versions also tell the
    // World that the component has none of its own, so that the frame loops
    // skip it from then on; an override need not call them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { ownCallbacks &= static_cast<std::uint8_t>(~kFixedUpdate); }
    virtual void Update() { ownCallbacks &= static_cast<std::uint8_t>(~kUpdate); }
    virtual void LateUpdate() { ownCallbacks &= static_cast<std::uint8_t>(~kLateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Physics calls this on the components of both objects of a trigger contact.
    virtual void OnTriggerEnter(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class World;

    void RunAwake();
    void RunEnable();
    void RunDisable();

    // Frame callbacks, as bits.
    static constexpr std::uint8_t kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4;

    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool callbacksEnabled = false;  // OnEnable ran without a matching OnDisable
    bool destroyed = false;
    std::uint8_t ownCallbacks = kFixedUpdate | kUpdate | kLateUpdate;  // those not yet found empty
    std::uint64_t serial = 0;  // creation order, across the World
};

}  // namespace Engine

#include "engine/core/GameObject.h"

namespace Engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
}  // namespace Engine
