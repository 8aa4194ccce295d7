// On a software rasteriser the 3D scene is drawn at half size and stretched
// over the window; what a player reads (the HUD, texts, icons, world-space
// bubbles) is still drawn at the window's own resolution.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "OffscreenPlatform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "platform/demo/DemoScene.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/GlSceneTarget.h"
#include "platform/sdl/DesktopLoop.h"

namespace {

using namespace PlatformTest;

TEST(SceneScale, SoftwareRasterisersAreToldApartByTheirNames) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa swrast", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Engine::GlRenderer::IsSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}

TEST(SceneScale, ScaledSizesRoundAndNeverVanish) {
    const struct {
        int screen;
        float scale;
        int scaled;
    } cases[] = {{540, 0.5f, 270}, {960, 0.5f, 480}, {961, 0.5f, 481}, {1080, 1.0f, 1080}, {3, 0.1f, 1}, {1, 0.5f, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(Engine::GlSceneTarget::ScaledSize(c.screen, c.scale), c.scaled) << c.screen << " x " << c.scale;
}

// The demo scene after a few fixed frames, drawn at a given scene scale.
struct Shot {
    Picture picture;
    Engine::GlFrameStats stats;
    Engine::DemoScene::Handles handles;
    Engine::Rect serve;         // the opaque serve button, pixels
    glm::vec2 bubbleIcon{0.0f};  // the centre of the burger in the world-space bubble, pixels
};

Shot Draw(Engine::DesktopPlatform& platform, float sceneScale) {
    Engine::World world(1);
    Shot shot;
    shot.handles = Engine::DemoScene::Build(world);
    platform.Attach(world);
    platform.Renderer().Settings().sceneScale = sceneScale;
    Engine::DesktopLoop loop(platform, world);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(loop.RunFrame(1.0f / 60.0f));
    shot.picture = Picture::Read(platform);
    shot.stats = platform.Renderer().Stats();
    shot.serve = world.Find("Serve")->GetComponent<Engine::RectTransform>()->ScreenRect();
    const glm::mat4& icon = world.Find("Order")->GetComponent<Engine::RectTransform>()->LocalToWorldMatrix();
    shot.bubbleIcon = glm::vec2(shot.handles.camera->WorldToScreenPoint(glm::vec3(icon[3])));
    platform.Detach(world);
    return shot;
}

int LargestDifference(const Picture& a, const Picture& b, glm::ivec2 min, glm::ivec2 max) {
    int largest = 0;
    for (int y = min.y; y < max.y; ++y)
        for (int x = min.x; x < max.x; ++x) {
            const glm::ivec3 d = glm::abs(a.At(x, y) - b.At(x, y));
            largest = std::max({largest, d.x, d.y, d.z});
        }
    return largest;
}

class SceneScaleWindow : public ::testing::Test {
protected:
    void SetUp() override {
        platform = OpenPlatform();
        ASSERT_TRUE(platform);
    }
    // While the driver is loaded (see ExpectNoLeaks).
    void TearDown() override { ExpectNoLeaks(); }
    std::unique_ptr<Engine::DesktopPlatform> platform;
};

TEST_F(SceneScaleWindow, OnASoftwareRasteriserTheSceneIsHalfSizeAndThePictureFull) {
    ASSERT_TRUE(Engine::GlRenderer::IsSoftwareRasteriser(platform->DriverName())) << platform->DriverName();
    EXPECT_EQ(platform->Renderer().Settings().sceneScale, 0.5f);
    Engine::World world(1);
    Engine::DemoScene::Build(world);
    platform->Attach(world);
    Engine::DesktopLoop loop(*platform, world);
    ASSERT_TRUE(loop.RunFrame(1.0f / 60.0f));
    const Picture picture = Picture::Read(*platform);
    EXPECT_EQ(platform->Renderer().Stats().sceneWidth, 270);
    EXPECT_EQ(platform->Renderer().Stats().sceneHeight, 480);
    EXPECT_EQ(picture.width, 540);
    EXPECT_EQ(picture.height, 960);
    platform->Detach(world);
}

TEST_F(SceneScaleWindow, WhatAPlayerReadsIsTheSameAtEitherSceneScale) {
    const Shot full = Draw(*platform, 1.0f);
    const Shot half = Draw(*platform, 0.5f);
    ASSERT_EQ(full.stats.sceneWidth, 540);
    ASSERT_EQ(half.stats.sceneWidth, 270);

    // The scene itself is coarser: the counter, customers and floor in the
    // middle of the screen differ in many pixels.
    int changed = 0;
    for (int y = 300; y < 600; ++y)
        for (int x = 40; x < 500; ++x) {
            const glm::ivec3 d = glm::abs(full.picture.At(x, y) - half.picture.At(x, y));
            if (std::max({d.x, d.y, d.z}) > 12) ++changed;
        }
    EXPECT_GT(changed, 500);

    // The HUD's opaque button and its label, inside its rounded ends, are
    // drawn exactly as at full scale.
    const Engine::Rect& serve = full.serve;
    const glm::ivec2 low(serve.min + glm::vec2(0.2f, 0.15f) * serve.size);
    const glm::ivec2 high(serve.min + glm::vec2(0.8f, 0.85f) * serve.size);
    ASSERT_LT(low.x, high.x);
    EXPECT_LE(LargestDifference(full.picture, half.picture, low, high), 2);

    // So is the burger on the order bubble standing in the world.
    const glm::ivec2 icon(full.bubbleIcon);
    ASSERT_TRUE(icon.x > 20 && icon.y > 20 && icon.x < 520 && icon.y < 940) << icon.x << ", " << icon.y;
    EXPECT_LE(LargestDifference(full.picture, half.picture, icon - 10, icon + 10), 2);
}

}  // namespace
