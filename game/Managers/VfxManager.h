#pragma once
#include "Managers/GameState.h"
#include "engine/core/Component.h"

namespace Tovara {

// Particle effects (confetti on a win, customer effects) and floating texts.
class VfxManager : public Engine::Component {
public:
    void Initialize();
    void OnStateChanged(GameState state);
};

}  // namespace Tovara
