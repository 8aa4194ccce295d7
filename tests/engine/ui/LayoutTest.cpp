/*
 * Checks canvas scaling, the placement of elements by anchors, pivots and offsets, draw order, and
 * a few image properties. Scenes are built for a given screen size, and rectangles are compared in
 * pixels with values worked out by hand. Sizes and offsets are in reference units, which the
 * canvas's scale factor turns into pixels; on a world-space canvas the Transform's own scale does
 * that work instead. Some results are read on demand and others after UpdateLayout or a world
 * step, so the order of calls in a test matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "UiScene.h"

namespace {

using UiTest::Placement;
using UiTest::UiScene;

// Takes the corner and size separately so that callers can write both as plain braces.
void ExpectRect(const Engine::Rect& actual, glm::vec2 min, glm::vec2 size, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

// A screen size, the weight between fitting the width (0) and the height (1), and the resulting
// scale.
struct ScaleCase {
    int width, height;
    float match;
    float expected;
};

// The reference is 1080 x 1920, and the two ratios are blended by their logarithms. For 1920 x
// 1080 at match 0.5 they are 1.7778 and 0.5625, whose geometric mean is exactly 1; a plain average
// would give 1.17. For 1080 x 3840 at 0.25 the result is 2^0.25 = 1.1892.
TEST(CanvasScale, FitsTheReferenceResolutionToTheScreenInLogSpace) {
    const ScaleCase cases[] = {
        {1080, 1920, 0.0f, 1.0f},      {540, 960, 0.0f, 0.5f},         {540, 960, 1.0f, 0.5f},
        {1920, 1080, 0.0f, 1.777778f}, {1920, 1080, 1.0f, 0.5625f},    {1920, 1080, 0.5f, 1.0f},
        {2160, 1920, 0.5f, 1.414214f}, {1080, 3840, 0.25f, 1.189207f},
    };
    for (const ScaleCase& c : cases) {
        UiScene scene(c.width, c.height);
        scene.canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scene.canvas->ScaleFactor(), c.expected, 1e-5f)
            << c.width << "x" << c.height << " match " << c.match;
    }
}

TEST(CanvasScale, ConstantPixelSizeAndWorldSpaceIgnoreTheScreen) {
    // This screen is half the reference size, so fitting to it would give 0.5; neither result
    // below may show that.
    UiScene scene(540, 960);
    scene.canvas->scaleMode = Engine::CanvasScaleMode::ConstantPixelSize;
    scene.canvas->constantScaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), 2.0f);
    // The constant factor of 2 is still set, but a world-space canvas must ignore it and report 1.
    scene.canvas->renderMode = Engine::RenderMode::WorldSpace;
    EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), 1.0f);
}

// Where four elements land on three screens. The expected rectangles are
// worked out by hand from the anchors, pivots and offsets.
struct ScreenCase {
    int width, height;
    float match;
    std::array<Engine::Rect, 4> expected;  // top-right badge, bottom band, centre panel, title inside the panel
};

// The band shows stretching: on the first screen its anchors span 1080 x 480, and the size of
// (-40, 0) is added to that, giving 1040 x 480. Centred on (540, 240) and raised by 10, it starts
// at (20, 10). The second screen is half as large both ways, so every number halves. The third has
// scale 1 at match 0.5, so fixed sizes stay and only the anchored edges move.
TEST(RectLayout, AnchorsAndPivotsPlaceElementsOnEveryScreen) {
    // clang-format off
    const ScreenCase cases[] = {
        {1080, 1920, 0.0f, {{{{860, 1790}, {200, 100}}, {{20, 10}, {1040, 480}}, {{440, 1010}, {300, 200}}, {{540, 1160}, {100, 40}}}}},
        {540,  960,  0.0f, {{{{430, 895},  {100, 50}},  {{10, 5},  {520, 240}},  {{220, 505},  {150, 100}}, {{270, 580},  {50, 20}}}}},
        {1920, 1080, 0.5f, {{{{1700, 950}, {200, 100}}, {{20, 10}, {1880, 270}}, {{860, 590},  {300, 200}}, {{960, 740},  {100, 40}}}}},
    };
    // clang-format on
    for (const ScreenCase& c : cases) {
        UiScene scene(c.width, c.height);
        scene.canvas->matchWidthOrHeight = c.match;
        auto& badge = scene.ImageAt("badge", scene.Root(), Placement{{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}});
        auto& band =
            scene.ImageAt("band", scene.Root(), Placement{{0, 0}, {1, 0.25f}, {0.5f, 0.5f}, {0, 10}, {-40, 0}});
        auto& panel =
            scene.ImageAt("panel", scene.Root(), Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-100, 50}, {300, 200}});
        auto& title = scene.ImageAt("title", panel.GetTransform(),
                                    Placement{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {100, 40}});
        const std::string screen = std::to_string(c.width) + "x" + std::to_string(c.height);
        // Asked for before any layout pass, so ScreenRect has to work the rectangle out by itself.
        ExpectRect(badge.GetRectTransform().ScreenRect(), c.expected[0].min, c.expected[0].size, screen + " badge");
        ExpectRect(band.GetRectTransform().ScreenRect(), c.expected[1].min, c.expected[1].size, screen + " band");
        ExpectRect(panel.GetRectTransform().ScreenRect(), c.expected[2].min, c.expected[2].size, screen + " panel");
        ExpectRect(title.GetRectTransform().ScreenRect(), c.expected[3].min, c.expected[3].size, screen + " title");

        // A layout pass gives the renderer the same rectangles.
        scene.Events().UpdateLayout();
        ExpectRect(title.GetRectTransform().LaidOutScreenRect(), c.expected[3].min, c.expected[3].size,
                   screen + " title, laid out");
    }
}

// The badge keeps its offset of (-20, -30) in reference units while its pixels halve: the right
// edge is at 540 - 10 = 530, and a width of 100 puts the left edge at 430.
TEST(RectLayout, ElementsFollowTheirAnchorsWhenTheScreenChanges) {
    UiScene scene(1080, 1920);
    auto& badge = scene.ImageAt("badge", scene.Root(), Placement{{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}});
    scene.world.Step(1.0f / 60.0f);
    scene.world.GetScreen().width = 540;
    scene.world.GetScreen().height = 960;
    scene.world.Step(1.0f / 60.0f);
    ExpectRect(badge.GetRectTransform().ScreenRect(), {430, 895}, {100, 50}, "after the resize");
    EXPECT_EQ(badge.GetRectTransform().AnchoredPosition(), glm::vec2(-20, -30));
}

TEST(RectLayout, TheTransformIsThePivotInPixelsAndMovingItMovesTheElement) {
    UiScene scene(540, 960);  // half a reference unit per pixel
    auto& coin =
        scene.ImageAt("coin", scene.Root(), Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -200}, {80, 80}});
    Engine::RectTransform& rect = coin.GetRectTransform();
    // The Transform receives its place from the layout, so the layout has to run before the
    // position is read.
    rect.ForceUpdate();
    const glm::vec3 pivot = coin.GetTransform().Position();
    // An offset of 100 units is 50 pixels here, measured from the screen's centre at (270, 480).
    EXPECT_NEAR(pivot.x, 270 + 50, 1e-3f);
    EXPECT_NEAR(pivot.y, 480 - 100, 1e-3f);

    // A tween moves the Transform in world space, here to pixel (100, 700).
    coin.GetTransform().SetPosition(glm::vec3(100, 700, 0));
    // The move is turned back into an anchored position: pixels from the centre, divided by the
    // scale of 0.5, give -340 and 440.
    EXPECT_NEAR(rect.AnchoredPosition().x, (100 - 270) * 2.0f, 1e-3f);
    EXPECT_NEAR(rect.AnchoredPosition().y, (700 - 480) * 2.0f, 1e-3f);
    scene.world.Step(1.0f / 60.0f);
    // The step must keep the move and not put the old anchored position back. The coin is 40
    // pixels wide around its pivot, so it starts 20 before (100, 700).
    ExpectRect(rect.ScreenRect(), {80, 680}, {40, 40}, "moved through the Transform");

    // Setting the anchored position moves the Transform at once.
    rect.SetAnchoredPosition({0, 0});
    EXPECT_NEAR(coin.GetTransform().Position().x, 270, 1e-3f);
    EXPECT_NEAR(coin.GetTransform().Position().y, 480, 1e-3f);
}

TEST(RectLayout, ScaleAndRotationShapeTheRectangleAroundThePivot) {
    UiScene scene;
    auto& panel =
        scene.ImageAt("panel", scene.Root(), Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}});
    // Anchored to all four corners with no extra size, so it covers its parent exactly and has to
    // grow with it.
    auto& icon = scene.ImageAt("icon", panel.GetTransform(), Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    panel.GetTransform().SetLocalScale(glm::vec3(2.0f));
    // The panel grows away from its lower-left pivot, its child with it.
    ExpectRect(panel.GetRectTransform().ScreenRect(), {540, 960}, {400, 200}, "scaled panel");
    ExpectRect(icon.GetRectTransform().ScreenRect(), {540, 960}, {400, 200}, "child of the scaled panel");

    // Scale goes back to 1 first, so that the turn is checked by itself.
    panel.GetTransform().SetLocalScale(glm::vec3(1.0f));
    panel.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    std::array<glm::vec3, 4> corners;
    panel.GetRectTransform().GetWorldCorners(corners);
    // Bottom left stays at the pivot; the bottom right swings up to (540, 1160).
    EXPECT_NEAR(corners[0].x, 540, 1e-3f);
    EXPECT_NEAR(corners[0].y, 960, 1e-3f);
    EXPECT_NEAR(corners[3].x, 540, 1e-3f);
    EXPECT_NEAR(corners[3].y, 1160, 1e-3f);
    // The rectangle is the upright box around the turned corners. The height of 100 now points
    // left of the pivot, so the box runs from 440 to 540 and is 200 tall.
    ExpectRect(panel.GetRectTransform().ScreenRect(), {440, 960}, {100, 200}, "turned panel");
}

// At a scale of 0.01, 200 x 100 units become 2 x 1 world units centred on (0, 2, 5), from x = -1
// to 1 and y = 1.5 to 2.5. The bar takes the left half, so its top right corner, corner 2, is at
// (0, 2.5).
TEST(RectLayout, WorldSpaceCanvasPlacesElementsInTheWorld) {
    UiScene scene;
    Engine::Canvas& display = scene.AddCanvas("display", 0);
    display.renderMode = Engine::RenderMode::WorldSpace;
    Engine::Transform& t = display.GetTransform();
    t.SetLocalPosition(glm::vec3(0, 2, 5));
    t.SetLocalScale(glm::vec3(0.01f));
    display.GetRectTransform().sizeDelta = glm::vec2(200, 100);
    auto& bar = scene.ImageAt("bar", t, Placement{{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}});

    std::array<glm::vec3, 4> corners;
    bar.GetRectTransform().GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, -1.0f, 1e-5f);
    EXPECT_NEAR(corners[0].y, 1.5f, 1e-5f);
    EXPECT_NEAR(corners[0].z, 5.0f, 1e-5f);
    EXPECT_NEAR(corners[2].x, 0.0f, 1e-5f);
    EXPECT_NEAR(corners[2].y, 2.5f, 1e-5f);

    // Drawn by its canvas, but not under the screen pointer even where its
    // world units coincide with the pixel.
    scene.Events().UpdateLayout();
    ASSERT_EQ(display.Graphics().size(), 1u);
    EXPECT_EQ(display.Graphics()[0], &bar);
    std::vector<Engine::RaycastResult> hits;
    // The point lies inside the bar's world extent, so a hit would mean that world units were
    // being taken for pixels.
    scene.Events().RaycastAll({-0.5f, 2.0f}, hits);
    EXPECT_TRUE(hits.empty());
}

// Canvases are sorted by their order number, lowest first, with the main canvas between -1 and 3.
// Graphics go parent first, then its children, then the next sibling, so inner comes between back
// and front.
TEST(RectLayout, CanvasesAreKeptInDrawOrderWithTheirGraphicsInHierarchyOrder) {
    UiScene scene;
    Engine::Canvas& overlay = scene.AddCanvas("overlay", 3);
    Engine::Canvas& under = scene.AddCanvas("under", -1);
    auto& back = scene.Backdrop("back", scene.Root());
    auto& front = scene.Backdrop("front", scene.Root());
    auto& inner = scene.Backdrop("inner", back.GetTransform());
    scene.Events().UpdateLayout();
    const std::vector<Engine::Canvas*> expected{&under, scene.canvas, &overlay};
    EXPECT_EQ(scene.Events().Canvases(), expected);
    const std::vector<Engine::Graphic*> graphics{&back, &inner, &front};
    EXPECT_EQ(scene.canvas->Graphics(), graphics);

    // Moving front ahead of back must carry inner along behind its parent, and a canvas on an
    // inactive object drops out of the list at the next pass.
    front.GetTransform().SetAsFirstSibling();
    under.GetGameObject().SetActive(false);
    scene.Events().UpdateLayout();
    const std::vector<Engine::Graphic*> reordered{&front, &back, &inner};
    EXPECT_EQ(scene.canvas->Graphics(), reordered);
    const std::vector<Engine::Canvas*> remaining{scene.canvas, &overlay};
    EXPECT_EQ(scene.Events().Canvases(), remaining);
}

// Fill amounts are held between 0 and 1: 1.5 becomes 1 and -0.5 becomes 0. The stored fill affects
// the visible fraction only once the image's type is Filled.
TEST(ImageProperties, FillIsClampedAndMaterialValuesArePerImage) {
    UiScene scene;
    auto& a = scene.Backdrop("a", scene.Root());
    auto& b = scene.Backdrop("b", scene.Root());
    a.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(a.FillAmount(), 1.0f);
    a.SetFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(a.FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(a.VisibleFraction(), 1.0f);  // a simple image ignores its fill
    a.type = Engine::ImageType::Filled;
    EXPECT_FLOAT_EQ(a.VisibleFraction(), 0.0f);

    a.SetMaterialFloat("_GrayscaleAmount", 1.0f);
    // Setting the same name again replaces the value, so there is still one entry.
    a.SetMaterialFloat("_GrayscaleAmount", 0.25f);
    EXPECT_FLOAT_EQ(a.GetMaterialFloat("_GrayscaleAmount"), 0.25f);
    EXPECT_EQ(a.MaterialFloats().size(), 1u);
    EXPECT_FALSE(b.HasMaterialFloat("_GrayscaleAmount"));
    // For a value that was never set, the caller's fallback is returned; the one set on the first
    // image must not leak into the second.
    EXPECT_FLOAT_EQ(b.GetMaterialFloat("_GrayscaleAmount", 7.0f), 7.0f);
}

}  // namespace
