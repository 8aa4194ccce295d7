#pragma once
#include "Managers/GameState.h"
#include "engine/core/Component.h"

namespace Tovara {

class PlayerController;

// Chooses, builds and clears the day's level, draws its customers, sets its
// target and decides its result.
class LevelManager : public Engine::Component {
public:
    void Initialize();
    void OnStateChanged(GameState state);

    // Whether the first-run tutorial has been played to its end.
    bool TutorialPlayed() const { return tutorialPlayed; }
    void SetTutorialPlayed(bool played) { tutorialPlayed = played; }

    // The player copy of the current day, once it has announced itself.
    PlayerController* CurrentPlayer() const { return currentPlayer; }
    void SetCurrentPlayer(PlayerController* player) { currentPlayer = player; }

private:
    bool tutorialPlayed = false;
    PlayerController* currentPlayer = nullptr;
};

}  // namespace Tovara
