// Glyphs and pictures made ahead by bakeries (on their threads, or read
// back from their cache files) draw exactly what the renderer makes itself
// on first use.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "OffscreenPlatform.h"
#include "platform/demo/DemoScene.h"
#include "platform/gl/BakedBitmaps.h"
#include "platform/sdl/DesktopLoop.h"
#include "support/TemporaryFolder.h"

namespace {

using namespace PlatformTest;
namespace fs = std::filesystem;

// The demo scene (its HUD texts and icons, the world-space bubble) after a few frames.
Picture Draw(Engine::BakedBitmaps* bakeries) {
    std::unique_ptr<Engine::DesktopPlatform> platform = OpenPlatform();
    if (!platform) return {};
    if (bakeries) bakeries->UseIn(platform->Renderer());
    Engine::World world(1);
    Engine::DemoScene::Build(world);
    platform->Attach(world);
    Engine::DesktopLoop loop(*platform, world);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(loop.RunFrame(1.0f / 60.0f));
    Picture picture = Picture::Read(*platform);
    EXPECT_GT(platform->Renderer().Glyphs().GlyphCount(), 0u);
    EXPECT_GT(platform->Renderer().Sprites().PictureCount(), 0u);
    platform->Detach(world);
    return picture;
}

TEST(BakedBitmaps, DrawTheSameAsMadeOnFirstUseWhetherBakedOrReadBack) {
    // Keeps the driver loaded while the drawing platforms come and go, so
    // that the leak check at the end sees only allocations of the test's own.
    const std::unique_ptr<Engine::DesktopPlatform> keeper = OpenPlatform();
    ASSERT_TRUE(keeper);
    const TestSupport::TemporaryFolder temporary("baked");
    const fs::path folder = temporary / "cache";
    const Picture own = Draw(nullptr);
    ASSERT_GT(own.width, 0);
    {
        Engine::BakedBitmaps baked(folder);
        baked.Start();
        EXPECT_EQ(Draw(&baked).rgb, own.rgb) << "made by the bakeries";
        EXPECT_FALSE(baked.Glyphs().FromCache());
        baked.AllowSaving();
    }
    Engine::BakedBitmaps cached(folder);
    cached.Start();
    EXPECT_EQ(Draw(&cached).rgb, own.rgb) << "read back from the caches";
    EXPECT_TRUE(cached.Glyphs().FromCache());
    EXPECT_TRUE(cached.Pictures().FromCache());
    ExpectNoLeaks();
}

// Files baked ahead (as the build bakes them to ship) are taken by a first
// start whose data folder holds nothing yet, which then writes nothing there;
// a shipped file that is damaged is passed over for the data folder's cache.
TEST(BakedBitmaps, ShippedFilesServeAFirstStartAndADamagedOneIsPassedOver) {
    const std::unique_ptr<Engine::DesktopPlatform> keeper = OpenPlatform();
    ASSERT_TRUE(keeper);
    const TestSupport::TemporaryFolder folder("shipped");
    const Picture own = Draw(nullptr);
    ASSERT_TRUE(Engine::BakedBitmaps::Bake(folder / "shipped"));
    {
        Engine::BakedBitmaps first(folder / "cache", folder / "shipped");
        first.Start();
        EXPECT_EQ(Draw(&first).rgb, own.rgb);
        EXPECT_TRUE(first.Glyphs().FromCache());
        EXPECT_TRUE(first.Pictures().FromCache());
        first.AllowSaving();
    }
    EXPECT_FALSE(fs::exists(folder / "cache")) << "nothing to keep: the shipped files hold it all";

    fs::resize_file(folder / "shipped" / Engine::BakedBitmaps::kGlyphFile, 100);
    {
        Engine::BakedBitmaps damaged(folder / "cache", folder / "shipped");
        damaged.Start();
        EXPECT_EQ(Draw(&damaged).rgb, own.rgb);
        EXPECT_FALSE(damaged.Glyphs().FromCache());
        EXPECT_TRUE(damaged.Pictures().FromCache());
        damaged.AllowSaving();
    }
    Engine::BakedBitmaps again(folder / "cache", folder / "shipped");
    again.Start();
    EXPECT_TRUE(again.Glyphs().FromCache()) << "the glyphs made the time before were kept in the data folder";

    // Without threads (as in a browser) the files are read at once, and
    // where none is whole the atlases make the bitmaps themselves.
    Engine::BakedBitmaps here(folder / "cache", folder / "shipped");
    EXPECT_TRUE(here.StartFromFiles());
    EXPECT_EQ(Draw(&here).rgb, own.rgb);
    Engine::BakedBitmaps none(folder / "nothing", folder / "nothing");
    EXPECT_FALSE(none.StartFromFiles());
    EXPECT_EQ(Draw(&none).rgb, own.rgb);
    none.AllowSaving();
    EXPECT_FALSE(fs::exists(folder / "nothing"));
    ExpectNoLeaks();
}

}  // namespace
