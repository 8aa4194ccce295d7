#include "tovara/GameApp.h"

#include <chrono>
#include <optional>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include "Data/Registry/GameContent.h"
#include "Managers/DataManager.h"
#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "Managers/UpgradeManager.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/Services.h"
#include "tovara/AutoplayBot.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Storage.h"
#ifdef TOVARA_HAS_SOUND_SYNTH
#include "platform/sdl/SoundSynth.h"
#endif

namespace Tovara::App {

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr const char* kAnalyticsFile = "analytics.jsonl";  // one JSON object a line, in the data folder
volatile std::sig_atomic_t interrupted = 0;

std::uint64_t ClockSeed() { return std::random_device{}(); }

void PrintProblems(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
    std::fflush(stderr);
}

}  // namespace

Registry::PlatformAssets GameApp::Platform() {
    Registry::PlatformAssets platform;
#ifdef TOVARA_HAS_SOUND_SYNTH
    for (std::string_view name : Engine::SoundSynth::Names()) platform.clips.emplace_back(name);
#endif
    return platform;
}

int GameApp::CheckContent() const {
    const std::vector<std::string> problems = Registry::GameContent::Check(options.contentDir, Platform());
    if (!problems.empty()) {
        PrintProblems(problems);
        std::fprintf(stderr, "tovara: the content has %zu problem(s)\n", problems.size());
        return 1;
    }
    std::printf("tovara: the content is fine\n");
    return 0;
}

void GameApp::ApplyDeveloperOperations(GameManager& game) const {
    if (options.upgradeItemLevel) {
        game.UpgradeManager().levelToUpgrade = *options.upgradeItemLevel;
        game.UpgradeManager().UpgradeManually();
    }
    if (options.playLevel) game.LevelManager().PlaySpecificLevel(*options.playLevel);
}

int GameApp::Run() {
    if (options.checkContent) return CheckContent();

    std::vector<std::string> problems;
    const std::unique_ptr<Registry::GameDatabase> content = Registry::GameContent::Load({}, problems, Platform());
    if (!content) {
        PrintProblems(problems);
        std::fprintf(stderr, "tovara: the content is broken; run tovara --check-content for the list\n");
        return 1;
    }

    // Until the window exists, the game always runs headless.
    std::printf("tovara: running headless (no window in this build)\n");
    std::fflush(stdout);

    Engine::World world(options.seed.value_or(ClockSeed()));
    auto& storage = world.System<Engine::Storage>();
    storage.Open(options.dataDir.empty() ? Engine::DataFolder::DefaultPath("tovara")
                                         : std::filesystem::path(options.dataDir));
#ifdef TOVARA_HAS_SOUND_SYNTH
    Engine::SoundSynth::AddTo(world.System<Engine::AudioClipLibrary>());
#endif

    if (Engine::DataFolder* folder = storage.Folder())
        world.System<Engine::Services>().InstallAnalytics<Engine::JsonLinesAnalytics>(folder->Path() / kAnalyticsFile);

    Registry::GameContent::SceneOptions scene;
    if (options.logStateChanges) scene.logStateChanges = true;
    GameManager& game = Registry::GameContent::BuildScene(world, *content, scene);
    if (options.deleteAllData) {
        game.DataManager().DeleteAllData();
        return 0;
    }

    ApplyDeveloperOperations(game);

    std::optional<AutoplayBot> bot;
    if (options.autoplay)
        bot.emplace(world, [](const AutoplayBot::DayResult& day) {
            std::printf("%s\n", day.Line().c_str());
            std::fflush(stdout);
        });

    std::signal(SIGINT, [](int) { interrupted = 1; });
    std::signal(SIGTERM, [](int) { interrupted = 1; });
    // Headless runs with an end in sight go as fast as they can.
    const bool realTime = !options.fast && !options.frames && !(options.autoplay && options.days);
    auto next = std::chrono::steady_clock::now();
    for (std::int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (bot) bot->BeforeFrame();
        world.Step(kFrameTime);
        if (bot) bot->AfterFrame();
        if (world.GetApplication().QuitRequested() || interrupted) break;
        if (bot && options.days && bot->DaysFinished() >= *options.days) break;
        if (realTime) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    return 0;
}

}  // namespace Tovara::App
