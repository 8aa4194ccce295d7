#pragma once
// Plays the game the way a player would: it looks at what is on screen (who is
// seated, what they still want, the plate in hand, the plates on the belt, the
// stamina bar) and taps. Between days it buys upgrades by a fixed policy and
// starts the next day.
//
// Purchase policy: after every day, in rounds, try one step of the menu line,
// then one of stamina, then one of the dishwasher, and repeat the rounds until
// nothing more can be bought: the menu brings the money, the other two keep
// up with it.
#include <cstdint>
#include <functional>
#include <string>

#include "Managers/GameState.h"

namespace Engine {
class World;
}

namespace Tovara {
class PlateBehavior;
struct Item;
}  // namespace Tovara

namespace Tovara::App {

class AutoplayBot {
public:
    struct DayResult {
        int day = 0;
        bool won = false;
        int earned = 0;
        int target = 0;
        int money = 0;
        std::string Line() const;  // "Day 3: Win earned 120 target 100 money 340"
    };
    using DayReport = std::function<void(const DayResult&)>;

    AutoplayBot(Engine::World& world, DayReport onDayEnd);

    // Called before each frame: queues the taps of this frame.
    void BeforeFrame();
    // Called after each frame: notices the end of a day.
    void AfterFrame();

    int DaysFinished() const { return daysFinished; }

    // Where the bot taps to throw: the middle of the playing field.
    static constexpr float kFieldX = 0.5f, kFieldY = 0.45f;  // fractions of the screen

private:
    void PlayDay();
    bool WantsCurrentPlate(const Item& item) const;
    bool BeltStartIsClear() const;
    void BuyUpgrades();
    void StartNextDay();
    void TapField();

    Engine::World& world;
    DayReport onDayEnd;
    GameState lastState = GameState::Menu;
    int dayPlaying = 0;
    int daysFinished = 0;
    double stateSince = 0.0;      // real time at which the current state began
    double heldSince = 0.0;       // real time since the plate in hand waits
    const PlateBehavior* heldPlate = nullptr;
};

}  // namespace Tovara::App
