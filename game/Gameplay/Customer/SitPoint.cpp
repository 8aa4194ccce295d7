/*
 * Links a seat with one customer and brings its body there, either at once or by a walk from the
 * entrance. Neither way tests isFull, so the caller picks a free seat first.
 */
#include "Gameplay/Customer/SitPoint.h"

#include "Gameplay/Customer/CustomerBehavior.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Tovara {

void SitPoint::GetSitImmediate(CustomerBehavior& customerBehavior) {
    isFull = true;
    sitting = &customerBehavior;
    Engine::Transform& body = customerBehavior.GetTransform();
    body.SetPosition(GetTransform().Position());
    body.SetRotation(GetTransform().Rotation());
    if (Engine::NavMeshAgent* agent = customerBehavior.Agent()) {
        agent->SetEnabled(true);
        agent->Warp(GetTransform().Position());
    }
}

void SitPoint::GetSit(CustomerBehavior& customerBehavior) {
    sitting = &customerBehavior;
    isFull = true;
    if (Engine::NavMeshAgent* agent = customerBehavior.Agent()) {
        agent->SetEnabled(true);
        // Without an entrance the walk starts on the seat itself, so start and goal coincide.
        agent->Warp(spawnFrom ? spawnFrom->Position() : GetTransform().Position());
        agent->SetDestination(GetTransform().Position());
    }
}

void SitPoint::Empty() {
    sitting = nullptr;
    isFull = false;
}

void SitPoint::SetColor(float current) {
    if (!fillImage) return;
    // maxFill must not be 0; with maxFill 2, a fill of 0.5 reads the gradient at 0.25.
    fillImage->SetColor(Gradient.Evaluate(current / static_cast<float>(maxFill)));
}

void SitPoint::ShowDisplay(bool shown) {
    if (displayCanvas) displayCanvas->SetEnabled(shown);
}

void SitPoint::Update() {
    if (fillImage) SetColor(fillImage->fillAmount);
}

// Clears the seat's side only; the customer's currentSitPoint stays as it was.
void SitPoint::OnDisable() { Empty(); }

}  // namespace Tovara
