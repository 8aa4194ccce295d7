#pragma once
// Plays the game the way a player would: it looks at what is on screen (who is
// seated, what they still want, the plate in hand, the plates on the belt, the
// stamina bar, which screen and button is up) and taps. Every action is a tap
// at a screen position, so a hidden, grey or misplaced button stops it: it
// accepts the terms, dismisses the tutorial's steps, presses play, throws,
// presses next or retry, buys upgrades in the shop and presses OK.
//
// Purchase policy: in the shop, press the first line that can be bought, in
// the order menu, stamina, dishwasher, one press at a time, until no line can
// be bought; then OK. The menu brings the money, the other two keep up with it.
//
// The profile (BotProfile) sets how quickly and how exactly it plays; the
// person-like ones draw their slips from a generator of their own, seeded
// from the World's seed, so the game's own draws are the same whichever
// profile plays and a seed gives the same days every time.
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Managers/GameState.h"
#include "tovara/BotProfile.h"

namespace Engine {
class Button;
class Component;
class World;
}

namespace Tovara {
class PlateBehavior;
class TermsAndConditionsController;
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
        // What the balance report needs besides the day line.
        int attempt = 0;          // finished days so far in this run, this one included
        int moneyAtStart = 0;     // money held when the day began
        int menuStep = 0;         // the item line's level during the day
        int staminaStep = 0;
        int dishwasherStep = 0;
        int restaurant = 0;       // levelID of the restaurant played
        int orders = 0;           // the day's orders, as drawn
        int worth = 0;            // what all of them pay: what the day was worth when everyone is served
        std::string restaurantName;
        std::string Line() const;  // "Day 3: Win earned 120 target 100 money 340"
        std::string Json() const;  // the same and the rest, as one JSON object on one line
    };
    using DayReport = std::function<void(const DayResult&)>;

    AutoplayBot(Engine::World& world, DayReport onDayEnd, BotProfile profile = {});

    // Called before each frame: queues the taps of this frame.
    void BeforeFrame();
    // Called after each frame: notices the end of a day.
    void AfterFrame();

    int DaysFinished() const { return daysFinished; }

private:
    // The one screen action due now, if any; returns whether it tapped. A
    // button is pressed only once it has been on screen for a moment.
    bool PressScreenButton();
    // The element a player would tap on the screen shown now, or null.
    Engine::Component* ScreenButton();
    Engine::Component* ShopButton();
    bool Tap(Engine::Component* element);
    bool CanPress(const Engine::Button* button) const;
    void PlayDay();
    // The person-like profiles: the same judgement, within a person's limits.
    void PlayDayAsPerson();
    bool Chance(double p);
    void GlanceAtOrders();
    int Underway(const Item& item);
    bool WantsCurrentPlate(const Item& item);
    bool BeltStartIsClear();
    // The plate copies of the pool, looked up again only when the pool grows.
    const std::vector<PlateBehavior*>& Plates();
    void TapField();

    Engine::World& world;
    DayReport onDayEnd;
    GameState lastState = GameState::Menu;
    int dayPlaying = 0;
    int daysFinished = 0;
    const Engine::Component* lookingAt = nullptr;  // the button in view
    double lookingSince = 0.0;    // real time at which it came into view
    double heldSince = 0.0;       // real time since the plate in hand waits
    double lastPress = -1.0;      // real time of the last screen tap
    const PlateBehavior* heldPlate = nullptr;
    TermsAndConditionsController* terms = nullptr;
    bool termsLookedUp = false;
    std::vector<PlateBehavior*> plates;
    std::size_t poolCopiesSeen = 0;

    BotProfile profile;
    std::mt19937_64 slips;              // the person-like profiles' own chances
    DayResult startOfDay;              // filled when a day begins
    double nextThrowAt = 0.0;          // real time before which no throw is made
    double nextGlanceAt = 0.0;         // real time of the next reading of the order cards
    std::map<const Item*, int> seenWanted;  // open orders by food at the last reading
    bool sendAnyway = false;           // this plate goes whatever the cards said
    bool skipBeltCheck = false;        // this plate goes without looking at the belt start
};

}  // namespace Tovara::App
