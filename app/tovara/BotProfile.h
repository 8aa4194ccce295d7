#pragma once
// How the autoplay bot plays: as fast and exact as the game allows
// ("expert"), or with a person's limits ("steady", "novice"): a reaction
// delay before a new plate is judged, a spacing between taps, a glance at the
// order cards now and then instead of knowing every count at once, and a
// chance to throw into a riding plate or to send a plate nobody seated wants.
// "blind" is the reference the others are measured against: a person who
// taps the field at a steady beat without looking at anything.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovara::App {

struct BotProfile {
    std::string name = "expert";
    bool human = false;          // false: the exact bot, which reads everything every frame
    bool blind = false;          // taps at the beat whatever is on screen
    double readPause = 0.4;      // seconds a screen is looked at before its button is pressed
    double reaction = 0.0;       // seconds from a plate reaching the hand to judging it
    double tapSpacing = 0.0;     // seconds at least between two throws
    double tapJitter = 0.0;      // up to this much is added to each spacing, at random
    double glanceEvery = 0.0;    // seconds between two readings of the order cards
    double misjudgeChance = 0.0; // chance, per plate, of throwing without checking the belt start
    double wrongPlateChance = 0.0;  // chance, per plate, of sending it though nobody seated wants it
    double stallTimeout = 4.0;   // a plate nobody wants is sent anyway after this long

    static std::optional<BotProfile> Named(std::string_view name);
    static std::vector<std::string> Names();  // "expert", "steady", "novice", "blind"
};

}  // namespace Tovara::App
