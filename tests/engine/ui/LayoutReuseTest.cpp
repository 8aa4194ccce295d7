/*
 * Checks that a layout pass works elements out again only when something they depend on has
 * changed, and that canvases know whether they are roots. A scene is laid out once, changed, and
 * laid out again, and the counters from before and after are compared. LayoutCount rises when an
 * element is worked out, while LayoutVersion moves with the result, and that difference is what
 * spares children of an unchanged parent. The rectangles are checked as well, so that skipping
 * work cannot hide a stale position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "UiScene.h"

namespace {

using UiTest::Placement;
using UiTest::UiScene;

// A panel in the middle of the screen with a title hanging from its top edge.
struct PanelScene {
    UiScene scene;
    Engine::RectTransform* panel;
    Engine::RectTransform* title;

    // Placement lists the two anchors, the pivot, the anchored position and the size. The layout
    // pass at the end gives a settled state, so later counter changes come from the test's own
    // edits.
    PanelScene() {
        panel = &scene.ImageAt("panel", scene.Root(), Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200}})
                     .GetRectTransform();
        title = &scene.ImageAt("title", panel->GetTransform(), Placement{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {100, 40}})
                     .GetRectTransform();
        scene.Events().UpdateLayout();
    }
};

// Compares within a thousandth of a pixel, and the trace names the element in a failure message.
void ExpectRect(const Engine::Rect& actual, const Engine::Rect& expected, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f);
}

// One edit to a settled scene, which of the two elements it should cause to be laid out, and where
// both end up.
struct ReuseCase {
    std::string change;
    std::function<void(PanelScene&)> apply;
    bool panelLaidOut, titleLaidOut;
    Engine::Rect panelRect, titleRect;  // in pixels, worked out by hand
};

TEST(LayoutReuse, ElementsAreLaidOutAgainExactlyWhenSomethingTheyAreMadeOfChanged) {
    // On a 1080 x 1920 screen the centred panel starts at (1080 - 300) / 2 = 390 and (1920 - 200)
    // / 2 = 860. Its top is at 1060; the title's top hangs 10 below that, so with a height of 40
    // the title starts at 1010.
    const Engine::Rect panelAtRest{{390, 860}, {300, 200}};
    const Engine::Rect titleAtRest{{490, 1010}, {100, 40}};
    // clang-format off
    const ReuseCase cases[] = {
        {"nothing", [](PanelScene&) {}, false, false, panelAtRest, titleAtRest},
        {"the panel's size, written again unchanged", [](PanelScene& s) { s.panel->sizeDelta = glm::vec2(300, 200); },
         false, false, panelAtRest, titleAtRest},
        {"the panel's size", [](PanelScene& s) { s.panel->sizeDelta = glm::vec2(300, 400); },
         true, true, {{390, 760}, {300, 400}}, {{490, 1110}, {100, 40}}},
        {"the panel's anchored position, written directly", [](PanelScene& s) { s.panel->anchoredPosition = glm::vec2(0, 50); },
         true, true, {{390, 910}, {300, 200}}, {{490, 1060}, {100, 40}}},
        {"the title's anchors", [](PanelScene& s) { s.title->anchorMin = s.title->anchorMax = glm::vec2(0.5f, 0); },
         false, true, panelAtRest, {{490, 810}, {100, 40}}},
        {"the title's pivot", [](PanelScene& s) { s.title->pivot = glm::vec2(0.5f, 0); },
         false, true, panelAtRest, {{490, 1050}, {100, 40}}},
        {"the panel's Transform moved (a tween)",
         [](PanelScene& s) { s.panel->GetTransform().SetLocalPosition(s.panel->GetTransform().LocalPosition() + glm::vec3(100, 0, 0)); },
         true, true, {{490, 860}, {300, 200}}, {{590, 1010}, {100, 40}}},
        {"the panel's Transform scaled", [](PanelScene& s) { s.panel->GetTransform().SetLocalScale(glm::vec3(2)); },
         true, true, {{240, 760}, {600, 400}}, {{440, 1060}, {200, 80}}},
        {"the title's Transform turned",
         [](PanelScene& s) { s.title->GetTransform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 0, 1))); },
         false, true, panelAtRest, {{490, 1050}, {100, 40}}},
        {"the screen's size",
         [](PanelScene& s) { s.scene.world.GetScreen().width = 540; s.scene.world.GetScreen().height = 960; },
         true, true, {{195, 430}, {150, 100}}, {{245, 505}, {50, 20}}},
    };
    // clang-format on
    for (const ReuseCase& c : cases) {
        SCOPED_TRACE(c.change);
        // Built anew for each case, so edits do not add up and the counters start from a settled
        // layout.
        PanelScene s;
        const std::uint64_t panelBefore = s.panel->LayoutCount();
        const std::uint64_t titleBefore = s.title->LayoutCount();
        c.apply(s);
        s.scene.Events().UpdateLayout();
        // Tests whether the count moved at all, not by how much.
        EXPECT_EQ(s.panel->LayoutCount() != panelBefore, c.panelLaidOut);
        EXPECT_EQ(s.title->LayoutCount() != titleBefore, c.titleLaidOut);
        // Reads the rectangle stored by the pass, so an element wrongly skipped would still show
        // its old place.
        ExpectRect(s.panel->LaidOutScreenRect(), c.panelRect, "panel");
        ExpectRect(s.title->LaidOutScreenRect(), c.titleRect, "title");

        // The next pass, with nothing changed in between, keeps everything.
        const std::uint64_t panelAfter = s.panel->LayoutCount();
        const std::uint64_t titleAfter = s.title->LayoutCount();
        const std::uint64_t titleVersion = s.title->LayoutVersion();
        s.scene.Events().UpdateLayout();
        EXPECT_EQ(s.panel->LayoutCount(), panelAfter);
        EXPECT_EQ(s.title->LayoutCount(), titleAfter);
        EXPECT_EQ(s.title->LayoutVersion(), titleVersion);
        // ScreenRect is the other way to ask, and it must agree with what the pass stored.
        ExpectRect(s.title->ScreenRect(), c.titleRect, "title, asked for fresh");
    }
}

// Writing -0 makes the panel count as changed, although -0 and 0 compare equal as floats, so its
// count rises. The outcome is the same, so its version stays, and the title, which depends on the
// parent's result, is not worked out again.
TEST(LayoutReuse, AParentWorkedOutAgainToTheSameResultLeavesItsChildrenAlone) {
    PanelScene s;
    const std::uint64_t panelVersion = s.panel->LayoutVersion();
    const std::uint64_t panelCount = s.panel->LayoutCount();
    const std::uint64_t titleCount = s.title->LayoutCount();
    // -0 is a different value to store but places the panel exactly where 0 does.
    s.panel->anchoredPosition = glm::vec2(-0.0f);
    s.scene.Events().UpdateLayout();
    EXPECT_GT(s.panel->LayoutCount(), panelCount);
    EXPECT_EQ(s.panel->LayoutVersion(), panelVersion);
    EXPECT_EQ(s.title->LayoutCount(), titleCount);
}

// A canvas inside a panel of the main canvas is drawn as part of it, until
// something makes it a root of its own (or makes it nested again).
struct NestingCase {
    // Names the case in failure messages.
    std::string change;
    std::function<void(UiScene&, Engine::Canvas& inner)> apply;
    bool innerIsRoot;
};

// Each case starts with the inner canvas nested, makes one change, and asks twice: directly,
// before any layout pass, and then through the event system's list of canvases after a pass. Both
// answers must agree.
TEST(LayoutReuse, ACanvasIsARootExactlyWhileNoActiveCanvasHoldsIt) {
    using Engine::Canvas;
    using Engine::GameObject;
    // clang-format off
    const NestingCase cases[] = {
        {"nothing", [](UiScene&, Canvas&) {}, false},
        {"moved out to the top", [](UiScene&, Canvas& inner) { inner.GetTransform().SetParent(nullptr); }, true},
        {"the outer canvas disabled", [](UiScene& s, Canvas&) { s.canvas->SetEnabled(false); }, true},
        {"moved under a plain object at the top",
         [](UiScene& s, Canvas& inner) {
             inner.GetTransform().SetParent(&s.world.CreateObject("top").GetTransform());
         }, true},
        {"a canvas added to the new top it was moved to",
         [](UiScene& s, Canvas& inner) {
             GameObject& top = s.world.CreateObject("top");
             inner.GetTransform().SetParent(&top.GetTransform());
             // The inner canvas has already left the outer one, so this does not decide the
             // result; the canvas added to the new top does.
             s.canvas->SetEnabled(false);
             (void)inner.IsRootCanvas();  // asked while it is a root
             top.AddComponent<Engine::RectTransform>();
             top.AddComponent<Canvas>();
         }, false},
        {"the outer disabled and enabled again",
         [](UiScene& s, Canvas& inner) {
             // Disabling the outer canvas makes the inner one a root for a moment. Asking in
             // between means an answer remembered from then would be wrong once the outer one is
             // enabled again.
             s.canvas->SetEnabled(false);
             (void)inner.IsRootCanvas();
             s.canvas->SetEnabled(true);
         }, false},
    };
    // clang-format on
    for (const NestingCase& c : cases) {
        SCOPED_TRACE(c.change);
        UiScene scene;
        // A plain element between the two canvases, so the outer one has to be found further up
        // than the direct parent.
        GameObject& holder = scene.Element("holder", scene.Root(), Placement{});
        GameObject& innerObject = scene.world.CreateObject("inner", &holder.GetTransform());
        innerObject.AddComponent<Engine::RectTransform>();
        Canvas& inner = innerObject.AddComponent<Canvas>();
        scene.Events().UpdateLayout();
        // If the inner canvas did not start out nested, the cases expecting false would prove
        // nothing.
        ASSERT_FALSE(inner.IsRootCanvas());
        c.apply(scene, inner);
        EXPECT_EQ(inner.IsRootCanvas(), c.innerIsRoot);
        scene.Events().UpdateLayout();
        const auto& roots = scene.Events().Canvases();
        // Canvases lists roots only, so a nested canvas must be missing from it.
        EXPECT_EQ(std::find(roots.begin(), roots.end(), &inner) != roots.end(), c.innerIsRoot);
    }
}

}  // namespace
