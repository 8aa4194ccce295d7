#include "tovara/GameApp.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include "Data/Registry/GameContent.h"
#include "Managers/DataManager.h"
#include "Managers/GameManager.h"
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

    Registry::GameContent::SceneOptions scene;
    if (options.logStateChanges) scene.logStateChanges = true;
    GameManager& game = Registry::GameContent::BuildScene(world, *content, scene);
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
