#pragma once
// The food on a plate: a pooled object built from breakable pieces. It moves
// into a customer's hand when eaten and falls apart when its plate crashes;
// either way it goes back to the pool by itself a moment later.
#include <vector>

#include "Interfaces/IResetable.h"
#include "engine/core/Component.h"

namespace Engine {
class Transform;
}

namespace Tovara {

class ItemPart;

class ItemBehavior : public Engine::Component, public IResetable {
public:
    static constexpr float kEatenLifetime = 1.0f;   // seconds in the customer's hand
    static constexpr float kCrackedLifetime = 1.5f;  // seconds loose after a crash

    // The item's pieces, authored on the template.
    std::vector<ItemPart*> parts;

    // The item's plate has crashed.
    void OnCrack();
    // A customer takes the item into its eating hand (without a hand it stays
    // where it is, off the plate).
    void GetEat(Engine::Transform* parent);
    void Repool();
    // Nothing to do: the pieces reset themselves when they are activated.
    void ResetBehaviour() override {}
};

}  // namespace Tovara
