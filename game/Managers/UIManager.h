#pragma once
#include "Managers/GameState.h"
#include "engine/core/Component.h"

namespace Tovara {

class TutorialBehavior;

// Switches the screens with the game state.
class UIManager : public Engine::Component {
public:
    void Initialize();
    void ChangeStateUI(GameState state);

    // The first-run tutorial's screen.
    TutorialBehavior* tutorialUI = nullptr;
};

}  // namespace Tovara
