#include "tovara/BotProfile.h"

#include <array>

namespace Tovara::App {

namespace {

// "steady" was calibrated against "blind" at the first restaurant, where a
// person tapping blindly every 0.9 s wins every day with 1.25-1.9 times the
// target: with the same pace (0.75-1.05 s between throws) it earns the same
// there, and it looks before it throws, so it still wins where blind tapping
// crowds the belt. "novice" reacts later, taps slower, reads the orders
// less often and slips two to three times as often.
const std::array<BotProfile, 4>& Presets() {
    static const std::array<BotProfile, 4> presets{{
        {.name = "expert"},
        {.name = "steady", .human = true, .readPause = 0.8, .reaction = 0.35, .tapSpacing = 0.75, .tapJitter = 0.3,
         .glanceEvery = 1.5, .misjudgeChance = 0.06, .wrongPlateChance = 0.05},
        {.name = "novice", .human = true, .readPause = 1.2, .reaction = 0.6, .tapSpacing = 1.0, .tapJitter = 0.5,
         .glanceEvery = 2.5, .misjudgeChance = 0.15, .wrongPlateChance = 0.12},
        {.name = "blind", .human = true, .blind = true, .readPause = 0.8, .tapSpacing = 0.9},
    }};
    return presets;
}

}  // namespace

std::optional<BotProfile> BotProfile::Named(std::string_view name) {
    for (const BotProfile& preset : Presets())
        if (name == preset.name) return preset;
    return std::nullopt;
}

std::vector<std::string> BotProfile::Names() {
    std::vector<std::string> names;
    for (const BotProfile& preset : Presets()) names.push_back(preset.name);
    return names;
}

}  // namespace Tovara::App
