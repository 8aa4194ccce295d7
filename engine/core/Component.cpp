/*
 * Turns enable and activation changes into component callbacks. SetEnabled and GameObject both go
 * through RunEnable and RunDisable, where callbacksEnabled pairs each OnEnable with one OnDisable.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace Engine {

Transform& Component::GetTransform() const { return gameObject->GetTransform(); }
World& Component::GetWorld() const { return gameObject->GetWorld(); }
const std::string& Component::Name() const { return gameObject->Name(); }

bool Component::IsActiveAndEnabled() const { return callbacksEnabled; }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // On an inactive object only the flag is stored; RunEnable reads it when the object is
    // activated.
    if (!gameObject->ActiveInHierarchy() || destroyed) return;
    if (value) RunEnable();
    else RunDisable();
}

void Component::RunAwake() {
    if (awoken) return;
    awoken = true;
    Awake();
}

void Component::RunEnable() {
    if (callbacksEnabled || !enabled || destroyed) return;
    callbacksEnabled = true;
    // Joins the live lists before OnEnable, so a component that disables itself in there is taken
    // out again by RunDisable.
    GetWorld().AddLive(*this);
    OnEnable();
}

void Component::RunDisable() {
    if (!callbacksEnabled) return;
    callbacksEnabled = false;
    GetWorld().RemoveLive(*this);
    OnDisable();
}

}  // namespace Engine
