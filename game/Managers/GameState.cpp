/*
 * Turns a game state into the name written to the log; a value outside the enum gives "Unknown".
 */
#include "Managers/GameState.h"

namespace Tovara {

const char* ToString(GameState state) {
    switch (state) {
        case GameState::Menu: return "Menu";
        case GameState::InGame: return "InGame";
        case GameState::Fail: return "Fail";
        case GameState::Win: return "Win";
    }
    return "Unknown";
}

}  // namespace Tovara
