// Whole days of the real game, headless, played by the autoplay bot: how much
// faster than real time a day runs, and the heap allocations of the World's
// steady frames of play (the bot's own bookkeeping is not counted).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/AllocationCounter.h"
#include "Data/Registry/GameContent.h"
#include "Managers/GameManager.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"
#include "tovara/AutoplayBot.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

const Tovara::Registry::GameDatabase& Content() {
    static std::unique_ptr<Tovara::Registry::GameDatabase> database = [] {
        std::vector<std::string> problems;
        return Tovara::Registry::GameContent::Load({}, problems);
    }();
    return *database;
}

struct DayRun {
    double simulatedSeconds = 0;
    double wallSeconds = 0;
    std::uint64_t steadyFrames = 0;
    std::uint64_t steadyAllocations = 0;
};

// Plays two days from a fresh save. Steady frames are frames of play of the
// second day (the first warms up first uses: meshes, child lists), more than
// 5 s into it, that neither begin nor end the day: customers seated, plates
// riding, tweens running. The frame that ends a day saves progress, which
// writes a file and is not steady.
DayRun PlayTwoDays(std::uint64_t seed) {
    const fs::path dir = fs::temp_directory_path() / ("tovara-bench-" + std::to_string(std::random_device{}()));
    DayRun run;
    {
        Engine::World world(seed);
        world.GetLog().echo = false;
        world.System<Engine::Storage>().Open(dir);
        Tovara::Registry::GameContent::BuildScene(world, Content());
        Tovara::App::AutoplayBot bot(world, {});
        double playStart = -1;
        world.Step(kFrame);  // start-up: the pool makes every copy
        const auto begin = std::chrono::steady_clock::now();
        std::int64_t frames = 0;
        auto playing = [] {
            return Tovara::GameManager::Instance &&
                   Tovara::GameManager::Instance->CurrentState() == Tovara::GameState::InGame;
        };
        while (bot.DaysFinished() < 2 && frames < 60 * 1200) {
            bot.BeforeFrame();
            if (!playing()) playStart = -1;
            else if (playStart < 0) playStart = world.GetTime().UnscaledTime();
            const bool secondDay = bot.DaysFinished() == 1;
            const bool settled = playing() && secondDay && world.GetTime().UnscaledTime() - playStart > 5.0;
            const auto before = TestSupport::AllocationCounter::Count();
            world.Step(kFrame);
            if (settled && playing()) {
                run.steadyAllocations += TestSupport::AllocationCounter::Count() - before;
                ++run.steadyFrames;
            }
            bot.AfterFrame();
            ++frames;
        }
        run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        run.simulatedSeconds = static_cast<double>(frames) * kFrame;
    }
    fs::remove_all(dir);
    return run;
}

void BM_HeadlessDays(benchmark::State& state) {
    Content();
    DayRun total;
    for (auto _ : state) {
        const DayRun run = PlayTwoDays(7);
        total.simulatedSeconds += run.simulatedSeconds;
        total.wallSeconds += run.wallSeconds;
        total.steadyFrames += run.steadyFrames;
        total.steadyAllocations += run.steadyAllocations;
    }
    state.counters["realtime_factor"] = total.simulatedSeconds / total.wallSeconds;
    state.counters["steady_frames"] = static_cast<double>(total.steadyFrames);
    state.counters["allocs_per_steady_frame"] =
        static_cast<double>(total.steadyAllocations) / static_cast<double>(std::max<std::uint64_t>(1, total.steadyFrames));
}
BENCHMARK(BM_HeadlessDays)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
