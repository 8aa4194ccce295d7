// The real game in an offscreen window, from a new player's first start:
// the bot goes through the menu and the tutorial and then plays; once the
// day is under way (frames 450 to 900) a frame allocates nothing on the heap
// unless it writes the player's progress to the data folder.
#include <gtest/gtest.h>

#ifdef TOVARA_HAS_WINDOW
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "Data/Registry/GameContent.h"
#include "Managers/GameManager.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"
#include "platform/gl/BakedBitmaps.h"
#include "platform/sdl/DesktopLoop.h"
#include "platform/window/OffscreenPlatform.h"
#include "support/AllocationCounter.h"
#include "support/RealContent.h"
#include "tovara/AutoplayBot.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace Tovara;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPlayFrom = 450, kPlayTo = 900;

// What the data folder holds, to tell the frames that wrote to it.
std::map<std::string, std::pair<fs::file_time_type, std::uintmax_t>> Written(const fs::path& folder) {
    std::map<std::string, std::pair<fs::file_time_type, std::uintmax_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().string()] = {entry.last_write_time(), entry.file_size()};
    return files;
}

class PlayAllocations : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(PlayAllocations, FramesOfPlayInAWindowAllocateOnlyToSave) {
    const TestSupport::TemporaryFolder temporary("play-allocations");
    const fs::path& folder = temporary.Path();
    {
        Engine::World world(GetParam());
        world.GetLog().echo = false;
        // The glyphs and pictures come from bakeries, as in the game.
        Engine::BakedBitmaps baked(folder / "cache");
        baked.Start();
        std::unique_ptr<Engine::DesktopPlatform> platform = PlatformTest::OpenPlatform();
        ASSERT_TRUE(platform);
        baked.UseIn(platform->Renderer());
        world.System<Engine::Storage>().Open(folder);
        GameManager& game = Registry::GameContent::BuildScene(world, TestSupport::RealContent());
        platform->Attach(world);
        baked.AllowSaving();
        // The bakeries' threads allocate while they work and save; on a
        // busy machine that could reach the frames counted, so they are
        // waited for (a game has long finished them by then).
        baked.Glyphs().HeldCount();
        baked.Pictures().HeldCount();
        App::AutoplayBot bot(world, [](const App::AutoplayBot::DayResult&) {});
        Engine::DesktopLoop loop(*platform, world);

        std::map<int, std::uint64_t> allocatingFrames;  // frame: allocations, of the frames that saved nothing
        int savingFrames = 0, framesInDay = 0;
        auto files = Written(folder);
        for (int frame = 0; frame < kPlayTo; ++frame) {
            const std::uint64_t before = TestSupport::AllocationCounter::Count();
            bot.BeforeFrame();
            ASSERT_TRUE(loop.RunFrame(kFrame));
            platform->SwapBuffers();
            bot.AfterFrame();
            const std::uint64_t made = TestSupport::AllocationCounter::Count() - before;
            if (frame < kPlayFrom) continue;
            if (game.CurrentState() == GameState::InGame) ++framesInDay;
            auto now = Written(folder);
            const bool saved = now != files;
            files = std::move(now);
            if (saved) ++savingFrames;
            else if (made > 0) allocatingFrames[frame] = made;
        }
        EXPECT_GT(framesInDay, (kPlayTo - kPlayFrom) / 2) << "the bot was not playing a day";
        EXPECT_LT(savingFrames, 10);
        std::string report;
        for (const auto& [frame, count] : allocatingFrames)
            report += " frame " + std::to_string(frame) + ": " + std::to_string(count) + ";";
        EXPECT_TRUE(allocatingFrames.empty()) << "frames that allocated without saving:" << report;
        platform->Detach(world);
        PlatformTest::ExpectNoLeaks();
    }
}

// Seeds whose days first show, after frame 450, a customer's look, a round
// shape at a new size, a routine of a new size and glyphs not shown before.
INSTANTIATE_TEST_SUITE_P(Seeds, PlayAllocations, ::testing::Values(7, 5, 11));

}  // namespace
#endif
