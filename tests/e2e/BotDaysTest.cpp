#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Data/Registry/GameContent.h"
#include "Data/Item.h"
#include "Data/Upgrades/DishwasherUpgrade.h"
#include "Data/Upgrades/ItemUpgrade.h"
#include "Gameplay/Dishwasher/DishwasherBehavior.h"
#include "Gameplay/Plate/PlateBehavior.h"
#include "Gameplay/Player/PlayerController.h"
#include "Gameplay/Player/PlayerStamina.h"
#include "Managers/GameManager.h"
#include "Managers/InputManager.h"
#include "Managers/LevelManager.h"
#include "Managers/UIManager.h"
#include "Managers/UpgradeManager.h"
#include "UI/UIs/FailUI.h"
#include "UI/UIs/WinUI.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"
#include "tovara/AutoplayBot.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/Services.h"
#include "support/RealContent.h"
#include "support/TemporaryFolder.h"

#include <nlohmann/json.hpp>

namespace Tovara {
namespace {

namespace fs = std::filesystem;

const Registry::GameDatabase& Content() { return TestSupport::RealContent(); }

constexpr const char* kSoundNames[] = {"bg",  "MoneyEarn", "Throw", "Land",  "Crash",   "Eat",
                                       "Angry", "Win",     "Fail",  "Click", "Upgrade", "LowStamina"};

// Plays `days` days with the bot on fresh or saved data and returns the lines.
// `prepare` may install recording sinks before the scene is built; `inspect`
// looks at the World once the days are played, before it goes; `eachFrame`
// looks at it after every frame; `onDay` sees each day's record as it ends.
std::vector<std::string> PlayDays(const fs::path& dataDir, std::uint64_t seed, int days,
                                  const std::function<void(Engine::World&)>& prepare = {},
                                  const std::function<void(Engine::World&)>& inspect = {},
                                  const std::function<void(Engine::World&)>& eachFrame = {},
                                  const App::BotProfile& profile = {},
                                  const App::AutoplayBot::DayReport& onDay = {}) {
    Engine::World world(seed);
    world.GetLog().echo = false;
    world.System<Engine::Storage>().Open(dataDir);
    if (prepare) prepare(world);
    Registry::GameContent::BuildScene(world, Content());
    std::vector<std::string> lines;
    App::AutoplayBot bot(
        world,
        [&](const App::AutoplayBot::DayResult& r) {
            lines.push_back(r.Line());
            if (onDay) onDay(r);
        },
        profile);
    const int maxFrames = days * 60 * 60 * 4;  // four minutes a day at most
    for (int frame = 0; frame < maxFrames && bot.DaysFinished() < days; ++frame) {
        bot.BeforeFrame();
        world.Step(1.0f / 60.0f);
        bot.AfterFrame();
        if (eachFrame) eachFrame(world);
    }
    if (inspect) inspect(world);
    return lines;
}

TEST(BotDays, PlaysThroughTheScreensReproduciblyAndContinuesFromTheSave) {
    const TestSupport::TemporaryFolder a("e2e-a"), b("e2e-b");
    const auto first = PlayDays(a, 7, 3);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].rfind("Day 1: Win ", 0), 0u) << first[0];  // a new player wins the first day
    EXPECT_EQ(PlayDays(b, 7, 3), first);                           // the same seed, the same days

    // A second run on the same data goes on from the saved day.
    const auto next = PlayDays(a, 7, 1);
    ASSERT_EQ(next.size(), 1u);
    const int wins = static_cast<int>(std::count_if(first.begin(), first.end(),
                                                    [](const std::string& l) { return l.find(": Win ") != std::string::npos; }));
    EXPECT_EQ(next[0].rfind("Day " + std::to_string(1 + wins) + ": ", 0), 0u) << next[0];
}

// The balance report tells the draw from the play by the day's orders and
// what they were worth: the target must follow from exactly those orders,
// and no day can earn more than its orders are worth.
TEST(BotDays, TheDayRecordCarriesTheDrawnOrdersAndTheirWorth) {
    const TestSupport::TemporaryFolder dir("e2e-worth");
    std::vector<App::AutoplayBot::DayResult> days;
    std::vector<std::string> problems;
    PlayDays(dir, 11, 4, {}, {}, {}, *App::BotProfile::Named("steady"), [&](const App::AutoplayBot::DayResult& r) {
        days.push_back(r);
        const ItemUpgrade& step = *GameManager::Instance->UpgradeManager().CurrentItemUpgrade();
        float expected = 0.0f;
        for (const Probability& p : step.probabilities) expected += p.percentage / 100.0f * p.item->sellPrice;
        const int customers = static_cast<int>(step.customers.size());
        const std::string day = "day " + std::to_string(r.attempt) + ": ";
        if (r.orders < customers || r.orders > 7 * customers) problems.push_back(day + "orders " + std::to_string(r.orders));
        if (r.target != static_cast<int>(expected * static_cast<float>(r.orders) * step.targetDollarMultiplier))
            problems.push_back(day + "target " + std::to_string(r.target) + " is not that of its orders");
        if (r.earned > r.worth) problems.push_back(day + "earned more than the orders were worth");
        const auto json = nlohmann::json::parse(r.Json());
        if (json.at("orders") != r.orders || json.at("worth") != r.worth) problems.push_back(day + "JSON " + r.Json());
    });
    ASSERT_EQ(days.size(), 4u);
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
    EXPECT_GT(days[0].worth, 0);
}

TEST(BotDays, ATapMovesThePlateInTheFrameItIsRead) {
    const TestSupport::TemporaryFolder dir("e2e-tap");
    Engine::World world(5);
    world.GetLog().echo = false;
    world.System<Engine::Storage>().Open(dir);
    Registry::GameContent::BuildScene(world, Content());
    App::AutoplayBot bot(world, {});
    // The bot plays its first day through the tutorial; then the test taps itself.
    bool measured = false;
    for (int frame = 0; frame < 60 * 240 && !measured; ++frame) {
        GameManager* game = GameManager::Instance;
        PlayerController* player = game ? game->LevelManager().CurrentPlayer() : nullptr;
        const bool ready = game && bot.DaysFinished() >= 1 && game->CurrentState() == GameState::InGame &&
                           game->InputManager().InputAllowed() && !game->InputManager().Tapped() && player &&
                           player->CurrentPlate() && player->Stamina()->Current() >= player->Stamina()->reduceStaminaOnThrow;
        if (ready && frame % 7 == 0) {
            const PlateBehavior* plate = player->CurrentPlate();
            const glm::vec3 before = plate->GetTransform().Position();
            const Engine::Screen& screen = world.GetScreen();
            world.GetInput().QueueTap({screen.width * 0.5f, screen.height * 0.45f});
            world.Step(1.0f / 60.0f);
            if (!game->InputManager().Tapped()) continue;  // refused (stamina, interface): try again later
            const glm::vec3 after = plate->GetTransform().Position();
            EXPECT_GT(glm::length(after - before), 1e-3f);
            measured = true;
            break;
        }
        bot.BeforeFrame();
        world.Step(1.0f / 60.0f);
        bot.AfterFrame();
    }
    EXPECT_TRUE(measured);
}

// Like a player, the bot reads a result screen before it presses a button on
// it: no press lands while the screen has been up for less than a moment.
TEST(BotDays, TheBotLooksAtAResultScreenBeforePressingOnIt) {
    const TestSupport::TemporaryFolder dir("e2e-look");
    double shownSince = -1;
    int presses = 0;
    const auto lines = PlayDays(dir, 7, 5, {}, {}, [&](Engine::World& world) {
        const UIManager& ui = GameManager::Instance->UIManager();
        const bool shown = (ui.winUI && ui.winUI->GetGameObject().ActiveInHierarchy()) ||
                           (ui.failUI && ui.failUI->GetGameObject().ActiveInHierarchy());
        const double now = world.GetTime().UnscaledTime();
        // A press closes the screen in the frame that reads it: it was up at the end of the frame before.
        if (shownSince >= 0 && world.GetInput().PointerDown()) {
            ++presses;
            EXPECT_GE(now - shownSince, 0.4) << "a press " << now - shownSince << " s after the screen came up";
        }
        if (!shown) shownSince = -1;
        else if (shownSince < 0) shownSince = now;
    });
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_GE(presses, 4);  // a press on each result screen but the last day's, where the run stops
}

// The person-like profiles keep a person's pace: no two throws closer than
// the profile's tap spacing (the exact bot throws as soon as the input lock
// lets it), and their slips come from the seed, so a seed replays exactly.
TEST(BotDays, PersonLikeProfilesKeepTheirPaceAndReplayBySeed) {
    const auto closestThrows = [](const App::BotProfile& profile, std::vector<std::string>& lines) {
        const TestSupport::TemporaryFolder dir("e2e-pace-" + profile.name);
        double last = -1, closest = 1e9;
        bool wasTapped = false;
        lines = PlayDays(dir, 11, 2, {}, {}, [&](Engine::World& world) {
            GameManager* game = GameManager::Instance;
            const bool tapped = game->InputManager().Tapped();
            const bool throwStarts = tapped && !wasTapped;  // a throw's input lock began this frame
            wasTapped = tapped;
            if (game->CurrentState() != GameState::InGame || !game->LevelManager().TutorialPlayed() || !throwStarts)
                return;
            const double now = world.GetTime().UnscaledTime();
            if (last >= 0) closest = std::min(closest, now - last);
            last = now;
        }, profile);
        return closest;
    };
    std::vector<std::string> expertLines, steadyLines, again;
    const App::BotProfile steady = *App::BotProfile::Named("steady");
    EXPECT_LT(closestThrows({}, expertLines), steady.tapSpacing);
    EXPECT_GE(closestThrows(steady, steadyLines), steady.tapSpacing - 1e-6);
    closestThrows(steady, again);
    ASSERT_EQ(steadyLines.size(), 2u);
    EXPECT_EQ(again, steadyLines);
    EXPECT_NE(steadyLines, expertLines);  // a person's day goes otherwise
}

// Nothing movable is made during play: the pool's copies suffice for whole
// days (scripts/pool-check plays 100 days for each of 20 seeds).
TEST(BotDays, TenDaysNeverRunAPoolShort) {
    for (const std::uint64_t seed : {3u, 7u}) {
        const TestSupport::TemporaryFolder dir("e2e-pool");
        bool extended = true;
        std::size_t tallestStack = 0, overCapacity = 0;
        const auto lines = PlayDays(
            dir, seed, 10, [](Engine::World& world) { world.GetLog().StartCapture(); },
            [&](Engine::World& world) { extended = world.GetLog().Contains("No object in pool"); },
            [&](Engine::World&) {
                // The hook returns when its stack is full; a dish or two may
                // still reach it on the way back, never a stack's worth.
                GameManager& game = *GameManager::Instance;
                const DishwasherBehavior* dishwasher = game.LevelManager().CurrentDishwasher();
                const DishwasherUpgrade* step = game.UpgradeManager().CurrentDishwasherUpgrade();
                if (!dishwasher || !step) return;
                const std::size_t stack = dishwasher->Plates().size();
                tallestStack = std::max(tallestStack, stack);
                if (stack > static_cast<std::size_t>(step->takePlateTotal) + 2) ++overCapacity;
            });
        EXPECT_EQ(lines.size(), 10u);
        EXPECT_FALSE(extended) << "seed " << seed;
        EXPECT_EQ(overCapacity, 0u) << "seed " << seed << ": stacks up to " << tallestStack;
    }
}

TEST(BotDays, FeedbackFollowsThePlay) {
    const TestSupport::TemporaryFolder dir("e2e-feedback");
    Engine::RecordingHaptics* haptics = nullptr;
    Engine::RecordingMixer* mixer = nullptr;
    std::vector<Engine::HapticPreset> played;
    std::vector<Engine::RecordingMixer::PlayRecord> sounds;
    const auto lines = PlayDays(
        dir, 7, 5,
        [&](Engine::World& world) {
            haptics = &world.System<Engine::Services>().InstallHaptics<Engine::RecordingHaptics>();
            mixer = &world.System<Engine::AudioSystem>().InstallMixer<Engine::RecordingMixer>();
            for (const char* name : kSoundNames)
                world.System<Engine::AudioClipLibrary>().Add(Engine::AudioClip::Silence(name, 0.05f));
        },
        [&](Engine::World&) {
            played = haptics->Played();
            sounds = mixer->Plays();
        });
    ASSERT_EQ(lines.size(), 5u);
    auto count = [&](Engine::HapticPreset p) { return std::count(played.begin(), played.end(), p); };
    const auto wins = std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.find(": Win ") != std::string::npos; });
    EXPECT_EQ(count(Engine::HapticPreset::Success), wins);                    // each won day
    EXPECT_GE(count(Engine::HapticPreset::Failure), 5 - wins);               // each lost day, and crashes
    EXPECT_GT(count(Engine::HapticPreset::Medium), 20);                       // plates landing on the belt
    EXPECT_GT(count(Engine::HapticPreset::Heavy), 20);                        // coins reaching the wallet
    auto plays = [&](const std::string& clip) {
        return std::count_if(sounds.begin(), sounds.end(), [&](auto& p) { return p.clip == clip; });
    };
    EXPECT_EQ(plays("bg"), 1);
    EXPECT_GT(plays("MoneyEarn"), 5);  // a payment's last coin
    // Every event is heard, as often as it is felt.
    const auto crashes = count(Engine::HapticPreset::Failure) - (5 - wins);
    EXPECT_EQ(plays("Land"), count(Engine::HapticPreset::Medium));
    EXPECT_EQ(plays("Crash"), crashes);
    EXPECT_GE(plays("Throw"), plays("Land"));  // a throw lands, or breaks on the way
    EXPECT_LE(plays("Throw"), plays("Land") + crashes);
    EXPECT_EQ(plays("Win"), wins);
    EXPECT_EQ(plays("Fail"), 5 - wins);
    EXPECT_GT(plays("Eat"), plays("MoneyEarn"));  // every payment follows a bite at least
    EXPECT_GE(plays("Click"), 4);                   // the result screens' buttons, the shop's OK
    std::string heard;
    for (const char* name : kSoundNames) heard += std::string(name) + " " + std::to_string(plays(name)) + "\n";
    RecordProperty("sounds", heard);
}

// A player who taps without reading the orders in a busy restaurant runs out
// of stamina; each refused throw is heard.
TEST(BotDays, ThrowsRefusedForWantOfStaminaAreHeard) {
    const TestSupport::TemporaryFolder dir("e2e-blind");
    {
        // A busy restaurant from the first day on.
        std::ofstream prefs(dir / "prefs.json");
        prefs << R"({"format": 1, "values": {"TermsAndPrivacyAccepted": {"int": 1}, "ItemUpgradeLevel": {"int": 5},)"
              << R"( "TutorialPlayed": {"string": "YES"}}})";
    }
    Engine::RecordingMixer* mixer = nullptr;
    std::vector<Engine::RecordingMixer::PlayRecord> sounds;
    const auto lines = PlayDays(
        dir, 5, 1,
        [&](Engine::World& world) {
            mixer = &world.System<Engine::AudioSystem>().InstallMixer<Engine::RecordingMixer>();
            for (const char* name : kSoundNames)
                world.System<Engine::AudioClipLibrary>().Add(Engine::AudioClip::Silence(name, 0.05f));
        },
        [&](Engine::World&) { sounds = mixer->Plays(); }, {}, *App::BotProfile::Named("blind"));
    auto plays = [&](const std::string& clip) {
        return std::count_if(sounds.begin(), sounds.end(), [&](auto& p) { return p.clip == clip; });
    };
    ASSERT_EQ(lines.size(), 1u);
    std::string heard;
    for (const char* name : kSoundNames) heard += std::string(name) + " " + std::to_string(plays(name)) + " ";
    EXPECT_GT(plays("LowStamina"), 0) << heard;
}

}  // namespace
}  // namespace Tovara
