// The half-size scene is stretched over the window by a shader of the
// renderer's own, in either dialect: each half of the target lands on its
// half of the window, and a colour comes through unchanged.
#include <gtest/gtest.h>

#include "OffscreenPlatform.h"
#include "platform/gl/GlSceneTarget.h"

namespace {

using namespace PlatformTest;

TEST(SceneStretch, TheTargetCoversTheWindowInEitherDialect) {
    // Keeps the driver loaded between the two platforms, for the leak check.
    const std::unique_ptr<Engine::DesktopPlatform> keeper = OpenPlatform();
    ASSERT_TRUE(keeper);
    for (const bool gles : {false, true}) {
        Engine::DesktopOptions options;
        options.gles = gles;
        auto platform = OpenPlatform(options);
        ASSERT_TRUE(platform);
        const glm::ivec2 screen = platform->DrawableSize();
        Engine::GlSceneTarget target(gles ? Engine::GlDialect::Es300 : Engine::GlDialect::Desktop330);
        const int width = Engine::GlSceneTarget::ScaledSize(screen.x, 0.5f);
        const int height = Engine::GlSceneTarget::ScaledSize(screen.y, 0.5f);
        ASSERT_TRUE(target.Bind(width, height)) << (gles ? "ES 3.0" : "3.3");
        // Left half red, right half blue.
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, width / 2, height);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        target.Present(screen.x, screen.y);
        const Picture picture = Picture::Read(*platform);
        const int y = screen.y / 2;
        EXPECT_EQ(picture.At(2, y), glm::ivec3(255, 0, 0)) << (gles ? "ES 3.0" : "3.3");
        EXPECT_EQ(picture.At(screen.x / 4, y), glm::ivec3(255, 0, 0)) << (gles ? "ES 3.0" : "3.3");
        EXPECT_EQ(picture.At(3 * screen.x / 4, y), glm::ivec3(0, 0, 255)) << (gles ? "ES 3.0" : "3.3");
        EXPECT_EQ(picture.At(screen.x - 3, 2), glm::ivec3(0, 0, 255)) << (gles ? "ES 3.0" : "3.3");
        EXPECT_EQ(picture.At(2, screen.y - 3), glm::ivec3(255, 0, 0)) << (gles ? "ES 3.0" : "3.3");
        // Where the halves meet, the linear filter blends them.
        const glm::ivec3 seam = picture.At(screen.x / 2, y);
        EXPECT_GT(seam.x, 0);
        EXPECT_GT(seam.z, 0);
        ExpectNoLeaks();
    }
}

}  // namespace
