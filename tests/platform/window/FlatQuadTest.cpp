// Plain screen rectangles on whole pixels are drawn flat, without shading
// their edges, and look exactly as before; anything else keeps its smooth
// edges.
#include <gtest/gtest.h>

#include "OffscreenPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/demo/DemoScene.h"
#include "platform/sdl/DesktopLoop.h"

namespace {

using namespace PlatformTest;

class FlatQuads : public WindowFixture {
protected:
    void BuildScene() override { handles = Engine::DemoScene::Build(world); }
    // A plain rectangle on the HUD, anchored at its bottom left, in canvas
    // units (the demo's canvas is 1080 units wide: two to a pixel here).
    Engine::Image& Add(const char* sprite, glm::vec2 centre, glm::vec2 size, glm::vec4 color) {
        Engine::GameObject& object = world.CreateObject("Plain", &handles.hud->GetGameObject().GetTransform());
        Engine::RectTransform& rect = object.AddComponent<Engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(centre);
        Engine::Image& image = object.AddComponent<Engine::Image>();
        image.sprite = sprite;
        image.color = color;
        return image;
    }
    Picture Draw() {
        Engine::DesktopLoop loop(*platform, world);
        EXPECT_TRUE(loop.RunFrame(1.0f / 60.0f));
        return Picture::Read(*platform);
    }

    Engine::DemoScene::Handles handles;
};

TEST_F(FlatQuads, APlainRectangleOnWholePixelsIsFlatAndExact) {
    Draw();
    const int before = platform->Renderer().Stats().flatQuads;
    const glm::vec4 red(0.9f, 0.1f, 0.1f, 1.0f);
    // Centre (300, 1200) and size (80, 60) units: pixels 130..170 by 585..615.
    Engine::Image& plain = Add("", {300.0f, 1200.0f}, {80.0f, 60.0f}, red);
    const Picture picture = Draw();
    EXPECT_EQ(platform->Renderer().Stats().flatQuads, before + 1);
    const Engine::Rect r = plain.GetRectTransform().ScreenRect();
    ASSERT_NEAR(r.min.x, 130.0f, 1e-3f);
    ASSERT_NEAR(r.min.y, 585.0f, 1e-3f);
    // Every pixel inside is the colour, up to the edges; none beyond them is.
    for (int y = 585; y < 615; ++y)
        for (int x = 130; x < 170; ++x) ASSERT_TRUE(Close(picture.At(x, y), Bytes(red), 1)) << x << ", " << y;
    for (int y = 590; y < 610; y += 5) {
        EXPECT_FALSE(Near(picture.At(129, y), Bytes(red), 40));
        EXPECT_FALSE(Near(picture.At(170, y), Bytes(red), 40));
    }
    EXPECT_FALSE(Near(picture.At(150, 584), Bytes(red), 40));
    EXPECT_FALSE(Near(picture.At(150, 615), Bytes(red), 40));
}

TEST_F(FlatQuads, OthersKeepTheirSmoothEdges) {
    Draw();
    const int before = platform->Renderer().Stats().flatQuads;
    const glm::vec4 red(0.9f, 0.1f, 0.1f, 1.0f);
    // A quarter pixel off the grid, a rounded one on it, and a greyed one.
    Add("", {301.0f, 1201.0f}, {80.0f, 60.0f}, red);
    Add("rounded", {600.0f, 1200.0f}, {80.0f, 60.0f}, red);
    Add("", {900.0f, 1200.0f}, {80.0f, 60.0f}, red).SetMaterialFloat("_GrayscaleAmount", 1.0f);
    const Picture picture = Draw();
    EXPECT_EQ(platform->Renderer().Stats().flatQuads, before);
    // The left edge of the one off the grid covers a quarter of its pixels'
    // width: a blend, neither the colour nor what lies under it.
    const glm::ivec3 edge = picture.At(130, 600), inside = picture.At(140, 600);
    EXPECT_TRUE(Close(inside, Bytes(red), 1));
    EXPECT_FALSE(Near(edge, Bytes(red), 20)) << Show(edge);
    EXPECT_FALSE(Near(edge, picture.At(128, 600), 10)) << Show(edge) << " against " << Show(picture.At(128, 600));
}

TEST_F(FlatQuads, ABigRoundedPanelIsFlatInsideAndStillRoundAtItsCorners) {
    Draw();
    const int before = platform->Renderer().Stats().flatQuads;
    const glm::vec4 blue(0.2f, 0.3f, 0.8f, 1.0f);
    // 300 by 200 pixels, from (120, 400); a panel's corners are 32 units, 16 pixels.
    Engine::Image& panel = Add("panel", {540.0f, 1000.0f}, {600.0f, 400.0f}, blue);
    Add("panel", {200.0f, 200.0f}, {100.0f, 100.0f}, blue);  // too small to be worth cutting up
    const Picture picture = Draw();
    EXPECT_EQ(platform->Renderer().Stats().flatQuads, before + 1);
    const Engine::Rect r = panel.GetRectTransform().ScreenRect();
    ASSERT_NEAR(r.min.x, 120.0f, 1e-3f);
    ASSERT_NEAR(r.min.y, 400.0f, 1e-3f);
    // Across the middle both ways, through the shaded edges and the flat
    // inside: the colour everywhere, no seam, no gap.
    for (int x = 121; x < 419; ++x) ASSERT_TRUE(Close(picture.At(x, 500), Bytes(blue), 1)) << x;
    for (int y = 401; y < 599; ++y) ASSERT_TRUE(Close(picture.At(270, y), Bytes(blue), 1)) << y;
    // The corner is cut round: its very corner pixel is what lies under the
    // panel, and the pixel where the arc crosses the diagonal a blend.
    EXPECT_FALSE(Near(picture.At(120, 400), Bytes(blue), 40)) << Show(picture.At(120, 400));
    const glm::ivec3 arc = picture.At(124, 404);  // 16 - 16 / sqrt(2) = 4.7 pixels in
    EXPECT_FALSE(Near(arc, Bytes(blue), 10)) << Show(arc);
    EXPECT_TRUE(Close(picture.At(127, 407), Bytes(blue), 2)) << Show(picture.At(127, 407));
}

}  // namespace
