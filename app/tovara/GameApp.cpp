#include "tovara/GameApp.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include "Managers/DataManager.h"
#include "Managers/GameManager.h"
#include "Managers/GameSetup.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Storage.h"

namespace Tovara::App {

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
volatile std::sig_atomic_t interrupted = 0;

std::uint64_t ClockSeed() { return std::random_device{}(); }

}  // namespace

int GameApp::Run() {
    // Until the window exists, the game always runs headless.
    std::printf("tovara: running headless (no window in this build)\n");
    std::fflush(stdout);

    Engine::World world(options.seed.value_or(ClockSeed()));
    auto& storage = world.System<Engine::Storage>();
    storage.Open(options.dataDir.empty() ? Engine::DataFolder::DefaultPath("tovara")
                                         : std::filesystem::path(options.dataDir));

    GameSetup::Options setup;
    setup.logStateChanges = options.logStateChanges;
    GameManager& game = GameSetup::CreateManagers(world, setup);
    if (options.deleteAllData) {
        game.DataManager().DeleteAllData();
        return 0;
    }

    std::signal(SIGINT, [](int) { interrupted = 1; });
    std::signal(SIGTERM, [](int) { interrupted = 1; });
    const bool realTime = !options.frames.has_value();
    auto next = std::chrono::steady_clock::now();
    for (std::int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        world.Step(kFrameTime);
        if (world.GetApplication().QuitRequested() || interrupted) break;
        if (realTime) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    return 0;
}

}  // namespace Tovara::App
