#pragma once
#include <cstdint>

namespace Tovara {

// The state of the game; every new day begins with Menu followed by InGame.
enum class GameState : std::int32_t {
    Menu = 0,    // the day's level is built and waits behind the menu
    InGame = 1,  // the day is being played
    Fail = 2,    // the day ended below its target
    Win = 3,     // the day ended at or above its target
};

const char* ToString(GameState state);

// The argument of the end-of-day handlers.
enum class GameResult : std::int32_t { Win = 0, Fail = 1 };

}  // namespace Tovara
