// On a software rasteriser a frame redraws only the regions where something
// changed; the window must hold exactly what drawing every pixel would have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "OffscreenPlatform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/demo/DemoMotion.h"
#include "platform/demo/DemoScene.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/DesktopLoop.h"

namespace {

using namespace PlatformTest;

// The demo scene (belt, spinning dishes, bobbing customers, confetti, HUD),
// read back after each of the given frame counts.
std::vector<Picture> Play(Engine::DesktopPlatform& platform, int partialRedraw, const std::vector<int>& readAfter,
                          int stillShadowFrames = 30) {
    Engine::World world(1);
    Engine::DemoScene::Build(world);
    platform.Attach(world);
    platform.Renderer().Settings().partialRedraw = partialRedraw;
    platform.Renderer().Settings().stillShadowFrames = stillShadowFrames;
    Engine::DesktopLoop loop(platform, world);
    std::vector<Picture> pictures;
    int frame = 0;
    for (int until : readAfter) {
        for (; frame < until; ++frame) EXPECT_TRUE(loop.RunFrame(1.0f / 60.0f));
        pictures.push_back(Picture::Read(platform));
    }
    platform.Detach(world);
    return pictures;
}

TEST(PartialRedraw, AnimatedFramesAreThoseOfWholeRedraws) {
    auto platform = OpenPlatform();
    ASSERT_TRUE(platform);
    const std::vector<int> frames = {4, 9, 30, 75};
    const std::vector<Picture> partial = Play(*platform, 1, frames);
    // Drawn whole, and with every shadow caster drawn into the map each time
    // (no still layer under the moving ones).
    const std::vector<Picture> whole = Play(*platform, -1, frames, 0);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ASSERT_EQ(partial[i].rgb.size(), whole[i].rgb.size());
        std::size_t differing = 0;
        int x0 = 9999, y0 = 9999, x1 = -1, y1 = -1, most = 0;
        for (std::size_t b = 0; b < whole[i].rgb.size(); ++b) {
            if (partial[i].rgb[b] == whole[i].rgb[b]) continue;
            ++differing;
            const int x = static_cast<int>(b / 3) % whole[i].width, y = static_cast<int>(b / 3) / whole[i].width;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            most = std::max(most, std::abs(partial[i].rgb[b] - whole[i].rgb[b]));
        }
        EXPECT_EQ(differing, 0u) << "after " << frames[i] << " frames, in x " << x0 << ".." << x1 << ", rows " << y0
                                 << ".." << y1 << " from the top, by up to " << most;
    }
}

class StillScene : public WindowFixture {
protected:
    void BuildScene() override { Engine::DemoScene::Build(world); }
    void Freeze() {
        for (Engine::DemoMotion* motion : world.FindObjectsOfType<Engine::DemoMotion>()) motion->SetEnabled(false);
        for (Engine::ParticleSystem* particles : world.FindObjectsOfType<Engine::ParticleSystem>())
            particles->SetEnabled(false);
    }
    const Engine::GlFrameStats& Frame(float dt = 1.0f / 60.0f) {
        if (!loop) loop = std::make_unique<Engine::DesktopLoop>(*platform, world);
        EXPECT_TRUE(loop->RunFrame(dt));
        return platform->Renderer().Stats();
    }
    // A plain opaque panel over the HUD, centred, of `size` in the HUD's
    // units (half a window pixel each).
    Engine::GameObject& Panel(glm::vec2 size) {
        Engine::GameObject* hud = world.Find("HUD");
        EXPECT_TRUE(hud);
        Engine::GameObject& panel = world.CreateObject("Card", &hud->GetTransform());
        auto& rect = panel.AddComponent<Engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.5f);
        rect.sizeDelta = size;
        panel.AddComponent<Engine::Image>().color = glm::vec4(0.16f, 0.18f, 0.3f, 1.0f);
        return panel;
    }
    // The picture drawn whole must be the one partial redraws left.
    void ExpectWholeRedrawGives(const Picture& partial) {
        platform->Renderer().Settings().partialRedraw = -1;
        platform->Renderer().Invalidate();
        Frame(0.0f);
        EXPECT_EQ(Picture::Read(*platform).rgb, partial.rgb);
        platform->Renderer().Settings().partialRedraw = 1;
    }
    std::unique_ptr<Engine::DesktopLoop> loop;
};

TEST_F(StillScene, NothingChangedRedrawsNothingAndAMoveRedrawsLittle) {
    Freeze();
    for (int i = 0; i < 4; ++i) Frame();
    const Engine::GlFrameStats& still = Frame();
    EXPECT_EQ(still.regions, 0);
    EXPECT_EQ(still.shadowPasses, 0) << "the shadow map is kept";

    Engine::GameObject* lamp = world.Find("Lamp");
    ASSERT_TRUE(lamp);
    lamp->GetTransform().SetLocalPosition(lamp->GetTransform().LocalPosition() + glm::vec3(0.1f, 0.0f, 0.0f));
    const Engine::GlFrameStats moved = Frame();
    EXPECT_GE(moved.regions, 1);
    EXPECT_LT(moved.redrawnPixels, 540 * 960 / 5);
    const Picture partial = Picture::Read(*platform);

    platform->Renderer().Settings().partialRedraw = -1;
    EXPECT_EQ(Frame(0.0f).regions, 1);
    EXPECT_EQ(Picture::Read(*platform).rgb, partial.rgb);

    // Something drawn over the window outside the renderer: the next frame is whole.
    platform->Renderer().Settings().partialRedraw = 1;
    platform->Renderer().Invalidate();
    EXPECT_EQ(Frame().redrawnPixels, 540 * 960);
}

TEST_F(StillScene, WhatMovesUnderAnOpaquePanelRedrawsNoneOfTheWindowYetShowsWhenItGoes) {
    Freeze();
    Engine::GameObject& card = Panel({1080.0f, 1920.0f});  // the whole window
    for (int i = 0; i < 4; ++i) Frame();
    Engine::GameObject* lamp = world.Find("Lamp");
    ASSERT_TRUE(lamp);
    const auto move = [&] { lamp->GetTransform().SetLocalPosition(lamp->GetTransform().LocalPosition() + glm::vec3(0.3f, 0.0f, 0.0f)); };
    for (int i = 0; i < 3; ++i) {
        move();
        EXPECT_EQ(Frame().regions, 0) << "nothing of the window changes under the card";
    }
    card.SetActive(false);
    Frame();
    SCOPED_TRACE("card gone");
    ExpectWholeRedrawGives(Picture::Read(*platform));  // the lamp where it went, not where the card hid it

    // A card off the tiles' grid: the tiles along its edges still show what
    // moves under them.
    card.SetActive(true);
    card.GetComponent<Engine::RectTransform>()->sizeDelta = {980.0f, 1380.0f};  // 490 x 690 pixels from (25, 135)
    Frame();
    for (int i = 0; i < 3; ++i) {
        move();
        Frame();
        SCOPED_TRACE("small card");
        ExpectWholeRedrawGives(Picture::Read(*platform));
    }
}

TEST_F(StillScene, ACasterThatJumpsLeavesNoShadowWhereItWas) {
    // Everything but one customer stands still long enough to go into the
    // shadow map's still layer; then that customer jumps across the floor.
    Freeze();
    Engine::GameObject* customer = world.Find("Customer");
    ASSERT_TRUE(customer);
    for (int i = 0; i < 40; ++i) {
        customer->GetTransform().SetLocalPosition(customer->GetTransform().LocalPosition() + glm::vec3(0.0f, 0.0f, i % 2 ? 0.01f : -0.01f));
        Frame();
    }
    customer->GetTransform().SetLocalPosition(customer->GetTransform().LocalPosition() + glm::vec3(1.5f, 0.0f, 1.0f));
    Frame();
    const Picture partial = Picture::Read(*platform);

    platform->Renderer().Settings().partialRedraw = -1;
    platform->Renderer().Settings().stillShadowFrames = 0;
    platform->Renderer().Invalidate();  // the shadow map drawn afresh too
    Frame(0.0f);
    EXPECT_EQ(Picture::Read(*platform).rgb, partial.rgb);
}

TEST_F(StillScene, WhatStandsStillIsCopiedUnderWhatMovesAndMendedWhereItChanges) {
    // One customer keeps moving while everything else stands still long
    // enough for the scene's still layer.
    Freeze();
    Engine::GameObject* customer = world.Find("Customer");
    Engine::GameObject* lamp = world.Find("Lamp");
    ASSERT_TRUE(customer && lamp);
    const auto wiggle = [&](int frame) {
        customer->GetTransform().SetLocalPosition(customer->GetTransform().LocalPosition() + glm::vec3(0.0f, 0.0f, frame % 2 ? 0.01f : -0.01f));
    };
    int frame = 0;
    int layerDraws = 0;
    for (; frame < 40; ++frame) {
        wiggle(frame);
        layerDraws += Frame().stillLayerDraws;
    }
    EXPECT_EQ(layerDraws, 1) << "drawn once when its items had stood still long enough";
    wiggle(frame++);
    const Engine::GlFrameStats& kept = Frame();
    EXPECT_GT(kept.stillItems, 0);
    EXPECT_EQ(kept.stillLayerDraws, 0) << "kept while its items stay the same";

    // The lamp moves: it leaves the layer, which is drawn again only where
    // it was, and the picture is what drawing everything gives.
    lamp->GetTransform().SetLocalPosition(lamp->GetTransform().LocalPosition() + glm::vec3(0.6f, 0.0f, 0.0f));
    wiggle(frame++);
    const Engine::GlFrameStats& moved = Frame();
    EXPECT_EQ(moved.stillLayerDraws, 0);
    EXPECT_EQ(moved.stillLayerMends, 1);
    const Picture partial = Picture::Read(*platform);
    platform->Renderer().Settings().partialRedraw = -1;
    platform->Renderer().Settings().stillShadowFrames = 0;
    platform->Renderer().Invalidate();
    Frame(0.0f);
    EXPECT_EQ(Picture::Read(*platform).rgb, partial.rgb);
}

TEST_F(StillScene, CastersStillFromTheFirstFrameStillGiveTheSceneItsLayer) {
    // The shadow map is drawn once and kept: its casters never change. What
    // moves casts no shadow, so nothing ever makes the map be drawn again.
    Freeze();
    Engine::GameObject* customer = world.Find("Customer");
    ASSERT_TRUE(customer);
    std::vector<Engine::MeshRenderer*> parts;
    customer->GetComponentsInChildren(parts);
    ASSERT_FALSE(parts.empty());
    for (Engine::MeshRenderer* part : parts) part->castShadows = false;
    int stillItems = 0;
    for (int frame = 0; frame < 40; ++frame) {
        customer->GetTransform().SetLocalPosition(customer->GetTransform().LocalPosition() + glm::vec3(0.0f, 0.0f, frame % 2 ? 0.01f : -0.01f));
        stillItems = Frame().stillItems;
    }
    EXPECT_GT(stillItems, 0) << "what stood still is copied from the layer";
    const Picture partial = Picture::Read(*platform);
    platform->Renderer().Settings().partialRedraw = -1;
    platform->Renderer().Invalidate();
    Frame(0.0f);
    EXPECT_EQ(Picture::Read(*platform).rgb, partial.rgb);
}

}  // namespace
