// A process killed at any moment while saving leaves a store that reads
// cleanly: either the old values or the new ones, never a mix or a torn file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <thread>

#include "support/TemporaryFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace {

using Engine::PreferenceStore;

// A long text that names its counter throughout, so a torn or mixed write shows.
std::string Payload(int counter) {
    std::string line = "entry " + std::to_string(counter) + ";";
    std::string text;
    while (text.size() < 16 * 1024) text += line;
    return text;
}

int CounterOf(const std::string& payload) {
    if (payload.rfind("entry ", 0) != 0) return -1;
    int counter = std::stoi(payload.substr(6));
    return payload == Payload(counter) ? counter : -1;
}

// The child: continues from what is on disk, writing the payload and then the
// counter, so the stored payload is always the counter or one ahead of it. It
// tells the parent through `ready` once the store is loaded and writing begins.
[[noreturn]] void WriteForever(const std::filesystem::path& file, int ready) {
    Engine::Log log;
    log.echo = false;
    PreferenceStore store(file, log);
    const pid_t parent = ::getppid();
    const char go = 1;
    if (::write(ready, &go, 1) != 1) ::_exit(1);
    for (int counter = store.GetInt("counter", 0) + 1; ::getppid() == parent && counter < 1000000; ++counter) {
        store.SetString("payload", Payload(counter));
        store.SetInt("counter", counter);
    }
    ::_exit(0);
}

// Starts a writer and returns once it is writing.
pid_t StartWriter(const std::filesystem::path& file) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        WriteForever(file, ready[1]);
    }
    ::close(ready[1]);
    char go = 0;
    while (child > 0 && ::read(ready[0], &go, 1) < 0 && errno == EINTR) {
    }
    ::close(ready[0]);
    return child;
}

// How long one write cycle of the writer takes here (disk and build differ a
// lot): the quickest of a few, as the first ones also create the files.
std::chrono::microseconds MeasureWriteCycle(const std::filesystem::path& folder) {
    Engine::Log log;
    log.echo = false;
    PreferenceStore store(folder / "measure.json", log);
    auto quickest = std::chrono::microseconds::max();
    for (int counter = 1; counter <= 5; ++counter) {
        const auto start = std::chrono::steady_clock::now();
        store.SetString("payload", Payload(counter));
        store.SetInt("counter", counter);
        quickest = std::min(quickest, std::chrono::duration_cast<std::chrono::microseconds>(
                                          std::chrono::steady_clock::now() - start));
    }
    return quickest;
}

TEST(PreferenceStoreKill, KilledWhileSavingTheStoreAlwaysReadsCleanlyAndNeverGoesBack) {
    TestSupport::TemporaryFolder folder{"storage"};
    const auto file = folder / "prefs.json";
    std::mt19937 random(20240611);
    // Kills land anywhere in the first few write cycles (a forked writer runs
    // slower than the measurement at first, while its memory is being copied).
    const auto cycle = MeasureWriteCycle(folder.Path());
    std::uniform_int_distribution<long> delayMicroseconds(0, 8 * cycle.count());
    // At least 100 kills however slow the disk or the build (a sanitizer
    // build on a busy machine writes a cycle in 9 ms or more), up to 500
    // while 8 s last; a minute at most.
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::seconds(8), giveUp = start + std::chrono::seconds(60);
    const auto more = [&](int done) {
        const auto now = std::chrono::steady_clock::now();
        return done < 500 && now < giveUp && (done < 100 || now < deadline);
    };

    int kills = 0, changes = 0, lastCounter = 0, lastPayload = 0;
    for (; more(kills); ++kills) {
        const pid_t child = StartWriter(file);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own";

        Engine::Log log;
        log.echo = false;
        log.StartCapture();
        PreferenceStore store(file, log);
        ASSERT_TRUE(log.Captured().empty()) << "after kill " << kills << ": " << log.Captured()[0];
        const int counter = store.GetInt("counter", 0);
        const int payload = store.HasKey("payload") ? CounterOf(store.GetString("payload", "")) : 0;
        ASSERT_TRUE(payload == counter || payload == counter + 1)
            << "after kill " << kills << ": counter " << counter << ", payload " << payload;
        ASSERT_GE(counter, lastCounter) << "after kill " << kills;
        ASSERT_GE(payload, lastPayload) << "after kill " << kills;
        changes += counter != lastCounter || payload != lastPayload;
        lastCounter = counter;
        lastPayload = payload;
    }
    EXPECT_GE(kills, 100) << "a write cycle takes " << cycle.count() << " us";
    // A loaded machine (CI, or a parallel test run) delays the forked writers,
    // so only a good share of them, not most, is sure to write before the kill.
    EXPECT_GE(changes, kills / 8) << "writers should get to write before being killed; " << kills << " kills";
}

}  // namespace
