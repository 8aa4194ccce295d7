// Whole days of the real game, headless, played by the autoplay bot: how much
// faster than real time a day runs (the World's frames alone), and the heap
// allocations of the World's steady frames of play (the bot's own bookkeeping
// is not counted). Early days from a fresh save, late days from saved progress.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/AllocationCounter.h"
#include "Data/Registry/GameContent.h"
#include "Managers/GameManager.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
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

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct DayRun {
    double simulatedSeconds = 0;
    double wallSeconds = 0;
    double cpuSeconds = 0;  // of this thread: what a shared, busy machine leaves steady
    std::uint64_t steadyFrames = 0;
    std::uint64_t steadyAllocations = 0;

    void Add(const DayRun& other) {
        simulatedSeconds += other.simulatedSeconds;
        wallSeconds += other.wallSeconds;
        cpuSeconds += other.cpuSeconds;
        steadyFrames += other.steadyFrames;
        steadyAllocations += other.steadyAllocations;
    }
    double RealtimeFactor() const { return wallSeconds > 0 ? simulatedSeconds / wallSeconds : 0.0; }
    double CpuFactor() const { return cpuSeconds > 0 ? simulatedSeconds / cpuSeconds : 0.0; }
    double AllocationsPerSteadyFrame() const {
        return static_cast<double>(steadyAllocations) / static_cast<double>(std::max<std::uint64_t>(1, steadyFrames));
    }
};

// Saved progress a late day starts from: what the bot had reached by then
// (seed 7), so that a run starts on that day with those upgrades.
struct SavedStore {
    int level;
    int money;
    int itemUpgrade;
    int staminaUpgrade;
    int dishwasherUpgrade;
};
constexpr SavedStore kDay30{30, 311, 9, 8, 9};
constexpr SavedStore kDay100{100, 47351, 16, 10, 10};

void Restore(Engine::PreferenceStore& prefs, const SavedStore& store) {
    prefs.SetString("TutorialPlayed", "YES");
    prefs.SetInt("TermsAndPrivacyAccepted", 1);
    prefs.SetString("SHOW_ENVIRONMENT_TEXT_ON_FIRST_START", "HIDE");
    prefs.SetInt("currentLevel", store.level);
    prefs.SetInt("MoneyAmount", store.money);
    prefs.SetInt("ItemUpgradeLevel", store.itemUpgrade);
    prefs.SetInt("StaminaUpgradeLevel", store.staminaUpgrade);
    prefs.SetInt("DishwasherUpgradeLevel", store.dishwasherUpgrade);
}

// Plays `days` days (from a fresh save, or from a saved store) and reports
// each block of `blockDays` days. Steady frames are frames of play more than
// 5 s into a day that neither begin nor end it: customers seated, plates
// riding, tweens running; the first day of a run only warms up first uses
// (meshes, child lists) and is not counted. The frame that ends a day saves
// progress, which writes a file and is not steady.
std::vector<DayRun> PlayDays(std::uint64_t seed, const SavedStore* store, int days, int blockDays) {
    const fs::path dir = fs::temp_directory_path() / ("tovara-bench-" + std::to_string(std::random_device{}()));
    std::vector<DayRun> blocks(static_cast<std::size_t>((days + blockDays - 1) / blockDays));
    {
        Engine::World world(seed);
        world.GetLog().echo = false;
        world.System<Engine::Storage>().Open(dir);
        if (store) Restore(world.System<Engine::Storage>().Prefs(), *store);
        Tovara::Registry::GameContent::BuildScene(world, Content());
        Tovara::App::AutoplayBot bot(world, {});
        double playStart = -1;
        world.Step(kFrame);  // start-up: the pool makes every copy
        std::int64_t frames = 0;
        auto playing = [] {
            return Tovara::GameManager::Instance &&
                   Tovara::GameManager::Instance->CurrentState() == Tovara::GameState::InGame;
        };
        const std::int64_t frameLimit = static_cast<std::int64_t>(days) * 60 * 600;
        while (bot.DaysFinished() < days && frames < frameLimit) {
            DayRun& block = blocks[static_cast<std::size_t>(bot.DaysFinished() / blockDays)];
            bot.BeforeFrame();
            if (!playing()) playStart = -1;
            else if (playStart < 0) playStart = world.GetTime().UnscaledTime();
            const bool settled =
                playing() && bot.DaysFinished() > 0 && world.GetTime().UnscaledTime() - playStart > 5.0;
            const auto before = TestSupport::AllocationCounter::Count();
            const auto begin = std::chrono::steady_clock::now();
            const double cpuBegin = ThreadCpuSeconds();
            world.Step(kFrame);
            block.cpuSeconds += ThreadCpuSeconds() - cpuBegin;
            block.wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            if (settled && playing()) {
                block.steadyAllocations += TestSupport::AllocationCounter::Count() - before;
                ++block.steadyFrames;
            }
            block.simulatedSeconds += kFrame;
            bot.AfterFrame();
            ++frames;
        }
    }
    fs::remove_all(dir);
    return blocks;
}

void Report(benchmark::State& state, const DayRun& total) {
    state.counters["realtime_factor"] = total.RealtimeFactor();
    state.counters["cpu_factor"] = total.CpuFactor();
    state.counters["steady_frames"] = static_cast<double>(total.steadyFrames);
    state.counters["steady_allocs"] = static_cast<double>(total.steadyAllocations);
    state.counters["allocs_per_steady_frame"] = total.AllocationsPerSteadyFrame();
}

// Two days from a fresh save: the first days a player sees.
void BM_HeadlessDays(benchmark::State& state) {
    Content();
    DayRun total;
    for (auto _ : state) total.Add(PlayDays(7, nullptr, 2, 2).front());
    Report(state, total);
}
BENCHMARK(BM_HeadlessDays)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ten days from the saved progress of day 30 or day 100 (the argument).
void BM_HeadlessLateDays(benchmark::State& state) {
    Content();
    const SavedStore& store = state.range(0) >= 100 ? kDay100 : kDay30;
    DayRun total;
    for (auto _ : state) total.Add(PlayDays(7, &store, 10, 10).front());
    Report(state, total);
}
BENCHMARK(BM_HeadlessLateDays)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

// A hundred days from a fresh save for one seed (the argument), each block
// of ten days with its own factor and steady allocations: "days_11_20_x" and
// "days_11_20_allocs" (and "days_11_20_cpu_x" on this thread's CPU time).
void BM_HundredDays(benchmark::State& state) {
    Content();
    constexpr int kBlock = 10;
    DayRun total;
    for (auto _ : state) {
        const std::vector<DayRun> blocks = PlayDays(static_cast<std::uint64_t>(state.range(0)), nullptr, 100, kBlock);
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const std::string name = "days_" + std::to_string(i * kBlock + 1) + "_" + std::to_string((i + 1) * kBlock);
            state.counters[name + "_x"] = blocks[i].RealtimeFactor();
            state.counters[name + "_cpu_x"] = blocks[i].CpuFactor();
            state.counters[name + "_allocs"] = static_cast<double>(blocks[i].steadyAllocations);
            total.Add(blocks[i]);
        }
    }
    Report(state, total);
}
BENCHMARK(BM_HundredDays)->Arg(3)->Arg(7)->Arg(11)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
