// The demo scene drawn in a real (offscreen) window and judged by its pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/AllocationCounter.h"
#include "OffscreenPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/demo/DemoScene.h"
#include "platform/sdl/DesktopLoop.h"
#include "support/TemporaryFolder.h"

namespace {

using namespace PlatformTest;

class WindowTest : public WindowFixture {
protected:
    void BuildScene() override { handles = Engine::DemoScene::Build(world); }
    Picture Draw(int frames) {
        Engine::DesktopLoop loop(*platform, world);
        for (int i = 0; i < frames; ++i) EXPECT_TRUE(loop.RunFrame(1.0f / 60.0f));
        return Picture::Read(*platform);
    }

    Engine::DemoScene::Handles handles;
};

TEST_F(WindowTest, PortraitDrawableBecomesTheScreen) {
    const Picture picture = Draw(1);
    EXPECT_EQ(picture.width, 540);
    EXPECT_EQ(picture.height, 960);
    EXPECT_EQ(world.GetScreen().width, 540);
    EXPECT_EQ(world.GetScreen().height, 960);
}

TEST_F(WindowTest, SceneCameraUiAndTextLandWhereTheyShould) {
    const Picture picture = Draw(3);

    // The sky (the camera's clear colour) in the top left corner.
    EXPECT_TRUE(Close(picture.At(0, picture.height - 1), Bytes(handles.camera->clearColor)));

    // The unlit lamp, exactly its colour where its centre projects.
    const glm::vec3 lamp = handles.camera->WorldToScreenPoint(handles.lamp->GetTransform().Position());
    ASSERT_GT(lamp.z, 0.0f);
    EXPECT_TRUE(Close(picture.At(glm::vec2(lamp)), Bytes(handles.lampColor)));

    // The plain settings square near its corner (its middle is under the gear).
    const Engine::Rect swatch = handles.swatch->GetRectTransform().ScreenRect();
    EXPECT_TRUE(Close(picture.At(swatch.min + 0.08f * swatch.size), Bytes(handles.swatchColor)));
    EXPECT_TRUE(Close(picture.At(swatch.min + glm::vec2(0.92f, 0.9f) * swatch.size), Bytes(handles.swatchColor)));
    // ... and not beyond it.
    EXPECT_FALSE(Near(picture.At(swatch.Max() + glm::vec2(6.0f)), Bytes(handles.swatchColor), 12));

    // The money text: many bright pixels on the dark bar, and dark ones between them.
    const Engine::Rect text = handles.moneyText->GetRectTransform().ScreenRect();
    int bright = 0, dark = 0;
    for (int y = static_cast<int>(text.min.y); y < static_cast<int>(text.Max().y); ++y)
        for (int x = static_cast<int>(text.min.x); x < static_cast<int>(text.min.x + text.size.x * 0.5f); ++x) {
            const glm::ivec3 c = picture.At(x, y);
            if (c.x > 220 && c.y > 220 && c.z > 220) ++bright;
            if (c.x < 120 && c.y < 120) ++dark;
        }
    EXPECT_GT(bright, 150);
    EXPECT_GT(dark, 150);

    // The stamina bar filled to 65%: green at 30% of its length, not at 90%.
    const Engine::Rect bar = handles.staminaFill->GetRectTransform().ScreenRect();
    const glm::ivec3 filled = picture.At(bar.min + glm::vec2(0.3f, 0.5f) * bar.size);
    const glm::ivec3 empty = picture.At(bar.min + glm::vec2(0.9f, 0.5f) * bar.size);
    EXPECT_TRUE(Close(filled, Bytes(handles.staminaFill->color)));
    EXPECT_FALSE(Near(empty, Bytes(handles.staminaFill->color), 40)) << Show(empty);

    // A picture, not a few flat areas.
    std::set<int> colours;
    for (std::size_t i = 0; i < picture.rgb.size(); i += 3)
        colours.insert((picture.rgb[i] >> 2) << 12 | (picture.rgb[i + 1] >> 2) << 6 | (picture.rgb[i + 2] >> 2));
    EXPECT_GT(colours.size(), 1500u);
}

TEST_F(WindowTest, GreyedIconsHaveNoColourAndOthersDo) {
    const Picture picture = Draw(2);
    // The food icons are warm (reds, yellows, browns) over the blue counter;
    // a greyed one has no warm pixel left.
    const auto warmPixels = [&](const char* name) {
        Engine::GameObject* icon = world.Find(name);
        EXPECT_TRUE(icon) << name;
        if (!icon) return 0;
        const Engine::Rect r = icon->GetComponent<Engine::RectTransform>()->ScreenRect();
        int warm = 0;
        for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.Max().y); ++y)
            for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.Max().x); ++x) {
                const glm::ivec3 c = picture.At(x, y);
                if (c.x - c.z > 60) ++warm;
            }
        return warm;
    };
    EXPECT_GT(warmPixels("burger"), 500);
    EXPECT_GT(warmPixels("pizza"), 500);
    EXPECT_EQ(warmPixels("hotdog"), 0);
    EXPECT_EQ(warmPixels("icecream"), 0);
}

TEST_F(WindowTest, InstancesShareDrawsAndUnseenOnesAreCulled) {
    Draw(1);
    const Engine::GlFrameStats first = platform->Renderer().Stats();
    EXPECT_GT(first.instances, first.meshDraws);

    // A hundred more of one shape in view: no more draws than one.
    auto material = std::make_shared<Engine::Material>("Crate", glm::vec4(0.8f, 0.5f, 0.3f, 1.0f));
    for (int i = 0; i < 100; ++i) {
        Engine::GameObject& crate = world.CreateObject("Crate");
        crate.GetTransform().SetLocalPosition(glm::vec3(-3.0f + 0.6f * (i % 10), 0.2f, 2.0f + 0.6f * (i / 10)));
        crate.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveShape::Box(glm::vec3(0.3f)), material);
    }
    // And ten far behind the camera.
    for (int i = 0; i < 10; ++i) {
        Engine::GameObject& crate = world.CreateObject("Behind");
        crate.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, -40.0f - i));
        crate.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveShape::Box(glm::vec3(0.3f)), material);
    }
    Draw(1);
    const Engine::GlFrameStats busy = platform->Renderer().Stats();
    EXPECT_EQ(busy.instances, first.instances + 100);
    EXPECT_LE(busy.meshDraws, first.meshDraws + 1);
    EXPECT_GE(busy.culled, first.culled + 10);
}

TEST_F(WindowTest, SteadyFramesDoNotAllocate) {
    Engine::DesktopLoop loop(*platform, world);
    // Warm up: glyphs, pictures, meshes and the confetti's first bursts.
    for (int i = 0; i < 90; ++i) ASSERT_TRUE(loop.RunFrame(1.0f / 60.0f));
    const auto before = TestSupport::AllocationCounter::Count();
    for (int i = 0; i < 60; ++i) loop.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(TestSupport::AllocationCounter::Count() - before, 0u);
}

TEST(WindowScreenshot, SameInputsGiveTheSameFile) {
    const TestSupport::TemporaryFolder dir("window-shots");
    const auto shoot = [&](const std::string& name) {
        Engine::DesktopOptions options;
        options.screenshotPath = (dir / name).string();
        options.screenshotFrames = 4;
        auto platform = OpenPlatform(options);
        if (!platform) return std::string();
        Engine::World world(7);
        Engine::DemoScene::Build(world);
        platform->Attach(world);
        int frame = 0;
        // A tap on the second frame, as a player would.
        const int code = Engine::DesktopLoop(*platform, world).Run([&](Engine::World& w) {
            if (frame++ == 1) w.GetInput().QueueTap({270.0f, 200.0f});
            return true;
        });
        // (No leak check here: the first platform's driver, gone by the second
        // shot, leaves allocations nobody can name; the fixtures check leaks.)
        platform->Detach(world);
        EXPECT_EQ(code, 0);
        std::ifstream file(options.screenshotPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string first = shoot("first.png");
    const std::string second = shoot("second.png");
    ASSERT_GT(first.size(), 1000u);
    EXPECT_EQ(first.substr(1, 3), "PNG");
    EXPECT_TRUE(first == second) << "the two screenshots differ";
}

}  // namespace
