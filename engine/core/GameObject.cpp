/*
 * Keeps the cached activeInHierarchy flags in step with activeSelf along the parent chain and runs
 * component callbacks when the result changes. The state before a change is compared with one
 * freshly computed by walking up; a difference goes down the subtree twice, first setting flags,
 * then running callbacks with parents before children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(World& w, std::string n) : world(&w), name(std::move(n)), transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::ComputeActiveInHierarchy() const {
    for (const Transform* t = &transform; t; t = t->Parent())
        if (!t->GetGameObject().activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value || destroyed) return;
    // Read before activeSelf changes, as the comparison needs the old state. Under an inactive
    // parent both states are false, so no callback runs.
    const bool was = ActiveInHierarchy();
    activeSelf = value;
    OnHierarchyActivationMaybeChanged(was);
}

void GameObject::OnHierarchyActivationMaybeChanged(bool wasActiveInHierarchy) {
    const bool now = ComputeActiveInHierarchy();
    if (now != wasActiveInHierarchy) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
    // The whole subtree knows its new state before any callback runs.
    SetActiveInHierarchyBelow(nowActive);
    RunActivationCallbacks(nowActive);
}

void GameObject::SetActiveInHierarchyBelow(bool nowActive) {
    activeInHierarchy = nowActive;
    for (Transform* child : transform.Children()) {
        GameObject& c = child->GetGameObject();
        // A child that is itself switched off stays inactive whatever its parents do, so its whole
        // subtree is skipped.
        if (c.activeSelf && !c.destroyed) c.SetActiveInHierarchyBelow(nowActive);
    }
}

void GameObject::RunActivationCallbacks(bool nowActive) {
    // Callbacks may add components or children; index loops see the additions.
    for (std::size_t i = 0; i < components.size(); ++i) {
        // Refers to the component, not its slot in the vector, so it stays valid when a callback
        // adds components and the vector reallocates.
        Component& c = *components[i];
        if (nowActive) {
            c.RunAwake();
            c.RunEnable();
        } else {
            c.RunDisable();
            world->GetRoutines().StopAll(c);
        }
    }
    const auto& children = transform.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->GetGameObject();
        if (child.activeSelf && !child.destroyed) child.RunActivationCallbacks(nowActive);
    }
}

Component& GameObject::Attach(std::unique_ptr<Component> owned) {
    Component& c = *owned;
    c.gameObject = this;
    components.push_back(std::move(owned));
    world->RegisterComponent(c);
    // On an inactive object Awake and OnEnable wait until RunActivationCallbacks reaches the
    // component.
    if (ActiveInHierarchy()) {
        c.RunAwake();
        c.RunEnable();
    }
    return c;
}

}  // namespace Engine
