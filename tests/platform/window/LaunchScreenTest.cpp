// The launch screen shows the sky and the chosen texts as the first frame
// then draws them, in both dialects.
#include <gtest/gtest.h>

#include "OffscreenPlatform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/gl/DamageGrid.h"
#include "platform/sdl/DesktopLoop.h"

namespace {

using namespace PlatformTest;

constexpr glm::vec4 kSky(0.61f, 0.9f, 1.0f, 1.0f);

struct LaunchScene {
    Engine::Text* shadow = nullptr;
    Engine::Text* title = nullptr;
};

Engine::Text& AddText(Engine::World& world, Engine::Transform& canvas, const char* words, glm::vec2 position,
                      glm::vec4 color) {
    Engine::GameObject& object = world.CreateObject(words, &canvas);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.sizeDelta = glm::vec2(1000.0f, 240.0f);
    rect.SetAnchoredPosition(position);
    auto& text = object.AddComponent<Engine::Text>();
    text.text = words;
    text.fontSize = 170;
    text.bold = true;
    text.color = color;
    text.alignment = Engine::TextAnchor::MiddleCenter;
    return text;
}

// A camera that clears to the sky, and a shadowed title on a screen canvas
// (the shadow reaching past the window's left edge).
LaunchScene BuildLaunchScene(Engine::World& world) {
    Engine::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.tag = Engine::Camera::kMainCameraTag;
    cameraObject.AddComponent<Engine::Camera>().clearColor = kSky;
    Engine::GameObject& canvasObject = world.CreateObject("Screens");
    canvasObject.AddComponent<Engine::RectTransform>();
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvas.referenceResolution = glm::vec2(1080.0f, 1920.0f);
    canvas.matchWidthOrHeight = 0.5f;
    LaunchScene scene;
    Engine::Transform& root = canvasObject.GetTransform();
    scene.shadow = &AddText(world, root, "TOVARA TOVARA", {-300.0f, 458.0f}, {0.45f, 0.16f, 0.05f, 0.9f});
    scene.title = &AddText(world, root, "TOVARA", {0.0f, 470.0f}, {1.0f, 0.8f, 0.22f, 1.0f});
    return scene;
}

TEST(LaunchScreen, ShowsTheTextsOverTheSkyAsTheFirstFrameDraws) {
    // Keeps the driver loaded between the two platforms, for the leak check.
    const std::unique_ptr<Engine::DesktopPlatform> keeper = OpenPlatform();
    ASSERT_TRUE(keeper);
    for (const bool gles : {false, true}) {
        SCOPED_TRACE(gles ? "ES 3.0" : "3.3");
        Engine::DesktopOptions options;
        options.gles = gles;
        auto platform = OpenPlatform(options);
        ASSERT_TRUE(platform);
        Engine::World world{1};
        const LaunchScene scene = BuildLaunchScene(world);
        platform->Attach(world);

        platform->UpdateScreen(world);
        platform->Renderer().RenderLaunchScreen(world, {scene.shadow, scene.title});
        const Picture launch = Picture::Read(*platform);
        Engine::DesktopLoop loop(*platform, world);
        ASSERT_TRUE(loop.RunFrame(1.0f / 60.0f));
        const Picture frame = Picture::Read(*platform);

        ASSERT_EQ(launch.rgb.size(), frame.rgb.size());
        int lettered = 0, apart = 0;
        Engine::PixelRect inLaunch, inFrame;  // where the letters are
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                if (!Near(launch.At(x, y), frame.At(x, y), 6)) ++apart;
                const Engine::PixelRect pixel{x, y, x + 1, y + 1};
                if (!Near(launch.At(x, y), Bytes(kSky), 6)) inLaunch = inLaunch.Empty() ? pixel : inLaunch.Union(pixel);
                if (Near(frame.At(x, y), Bytes(kSky), 6)) continue;
                ++lettered;
                inFrame = inFrame.Empty() ? pixel : inFrame.Union(pixel);
            }
        }
        // The same letters in the same place; the edges are shaded by other
        // arithmetic, a little apart here and there.
        EXPECT_GT(lettered, 10000);
        EXPECT_LT(apart, lettered / 10) << apart << " of " << lettered << " pixels apart";
        EXPECT_EQ(inLaunch, inFrame);
        EXPECT_EQ(inFrame.x0, 0) << "the shadow reaches past the window's left edge";
        EXPECT_TRUE(Close(launch.At(5, 5), Bytes(kSky), 1));
        platform->Detach(world);
    }
    ExpectNoLeaks();
}

}  // namespace
