// Glyphs and pictures made ahead by bakeries (on their threads, or read
// back from their cache files) draw exactly what the renderer makes itself
// on first use.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "OffscreenPlatform.h"
#include "platform/demo/DemoScene.h"
#include "platform/gl/BitmapBakery.h"
#include "platform/sdl/DesktopLoop.h"

namespace {

using namespace PlatformTest;
namespace fs = std::filesystem;

struct Bakeries {
    explicit Bakeries(const fs::path& folder)
        : glyphs(Engine::GlyphAtlas::BakedNames(), Engine::GlyphAtlas::Baker(), folder / "glyphs.bin",
                 Engine::GlyphAtlas::BakeKey()),
          pictures(Engine::SpriteAtlas::BakedNames(), &Engine::SpriteAtlas::Bake, folder / "pictures.bin",
                   Engine::SpriteAtlas::BakeKey()) {
        glyphs.Start(2);
        pictures.Start(2);
    }
    Engine::BitmapBakery glyphs;
    Engine::BitmapBakery pictures;
};

// The demo scene (its HUD texts and icons, the world-space bubble) after a few frames.
Picture Draw(Bakeries* bakeries) {
    std::unique_ptr<Engine::DesktopPlatform> platform = OpenPlatform();
    if (!platform) return {};
    if (bakeries) {
        platform->Renderer().Glyphs().UseBakery(&bakeries->glyphs);
        platform->Renderer().Sprites().UseBakery(&bakeries->pictures);
    }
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
    const fs::path folder = fs::temp_directory_path() / ("tovara-baked-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const Picture own = Draw(nullptr);
    ASSERT_GT(own.width, 0);
    {
        Bakeries baked(folder);
        EXPECT_EQ(Draw(&baked).rgb, own.rgb) << "made by the bakeries";
        EXPECT_FALSE(baked.glyphs.FromCache());
        baked.glyphs.AllowSaving();
        baked.pictures.AllowSaving();
    }
    Bakeries cached(folder);
    EXPECT_EQ(Draw(&cached).rgb, own.rgb) << "read back from the caches";
    EXPECT_TRUE(cached.glyphs.FromCache());
    EXPECT_TRUE(cached.pictures.FromCache());
    fs::remove_all(folder);
    ExpectNoLeaks();
}

}  // namespace
