#pragma once
#include "Managers/GameState.h"
#include "engine/core/Component.h"

namespace Tovara {

// Haptic feedback: presets on the haptics service, honouring the switch.
class VibrationsManager : public Engine::Component {
public:
    void Initialize();
    void OnStateChanged(GameState state);
};

}  // namespace Tovara
