#pragma once
#include "Interfaces/IResetable.h"
#include "engine/core/Component.h"

namespace Tovara {

class PlayerStamina;

// The player behind the counter: holds one plate at a time.
class PlayerController : public Engine::Component, public IResetable {
public:
    PlayerStamina* Stamina() const { return stamina; }
    void SetStamina(PlayerStamina* value) { stamina = value; }
    void ResetBehaviour() override {}

    // Plates sent in this level and not crashed; orders of the customers in the restaurant so far.
    int sendCount = 0;
    int maxSend = 0;

private:
    PlayerStamina* stamina = nullptr;
};

}  // namespace Tovara
