// The half-size scene is stretched over the window by a shader of the
// renderer's own, in either dialect: each half of the target lands on its
// half of the window, and a colour comes through unchanged; at exactly half
// size each texel becomes two by two pixels, at any other size the texels
// are filtered.
#include <gtest/gtest.h>

#include <string>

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
        // Exactly half the window, then one texel narrower: doubled texels, then filtered ones.
        for (const int targetWidth : {width, width - 1}) {
            const std::string label = std::string(gles ? "ES 3.0" : "3.3") + ", " + std::to_string(targetWidth) + " wide";
            ASSERT_TRUE(target.Bind(targetWidth, height)) << label;
            // Left half red, right half blue.
            glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, targetWidth / 2, height);
            glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
            target.Present(screen.x, screen.y);
            const Picture picture = Picture::Read(*platform);
            const int y = screen.y / 2;
            EXPECT_EQ(picture.At(2, y), glm::ivec3(255, 0, 0)) << label;
            EXPECT_EQ(picture.At(screen.x / 4, y), glm::ivec3(255, 0, 0)) << label;
            EXPECT_EQ(picture.At(3 * screen.x / 4, y), glm::ivec3(0, 0, 255)) << label;
            EXPECT_EQ(picture.At(screen.x - 3, 2), glm::ivec3(0, 0, 255)) << label;
            EXPECT_EQ(picture.At(2, screen.y - 3), glm::ivec3(255, 0, 0)) << label;
            const int seam = (targetWidth / 2) * screen.x / targetWidth;
            if (targetWidth == width) {
                // Doubled: the halves meet on a whole pixel, unblended.
                EXPECT_EQ(picture.At(seam - 1, y), glm::ivec3(255, 0, 0)) << label;
                EXPECT_EQ(picture.At(seam, y), glm::ivec3(0, 0, 255)) << label;
            } else {
                // Filtered: where the halves meet they blend.
                const glm::ivec3 blend = picture.At(seam, y);
                EXPECT_GT(blend.x, 0) << label;
                EXPECT_GT(blend.z, 0) << label;
            }
        }
        ExpectNoLeaks();
    }
}

}  // namespace
