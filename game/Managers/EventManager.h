#pragma once
#include "Managers/GameState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tovara {

// The two events that drive the game. Handlers run synchronously in the order
// they subscribed; both events are emptied when a new World is made.
class EventManager : public Engine::Component {
public:
    static Engine::Event<GameState> OnGameStateChanged;  // raised once per state change
    static Engine::Event<> OnTap;                        // raised once per accepted tap
};

}  // namespace Tovara
