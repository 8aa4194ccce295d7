/*
 * Pins which graphics lie under a screen point and in what order the event system reports them.
 * Each test builds its own UiScene, places images by anchors and offsets, and asks RaycastAll for
 * the whole stack or IsPointerOverAny for a plain yes or no. No frame is stepped between a change
 * and the question, so the answers must follow the current layout, flags and sort orders at the
 * moment of asking.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "UiScene.h"

namespace {

using UiTest::Placement;
using UiTest::UiScene;

// Lists the hit graphics from front to back. On the way it checks that each result names the
// object its graphic belongs to, so the tests that use it cover that pairing as well.
std::vector<Engine::Graphic*> HitsAt(UiScene& scene, glm::vec2 at) {
    std::vector<Engine::RaycastResult> results;
    scene.Events().RaycastAll(at, results);
    std::vector<Engine::Graphic*> graphics;
    for (const auto& r : results) {
        EXPECT_EQ(r.gameObject, &r.graphic->GetGameObject());
        graphics.push_back(r.graphic);
    }
    return graphics;
}

TEST(Raycast, TopmostFirstWithinACanvas) {
    UiScene scene;
    auto& panel = scene.Backdrop("panel", scene.Root());
    // a: x 340..540, y 860..1060; b overlaps its right half: x 440..640.
    auto& a =
        scene.ImageAt("a", panel.GetTransform(), Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 0}, {200, 200}});
    auto& b = scene.ImageAt("b", panel.GetTransform(),
                            Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {-100, 0}, {200, 200}});
    // The badge hangs on a's corner and covers x 350..400, y 870..920. The point (360, 880)
    // therefore meets it, while (500, 960) misses it.
    auto& badge = scene.ImageAt("badge", a.GetTransform(), Placement{{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}});

    // Both order rules show here: b comes before a because it is the later sibling, and the panel
    // comes last because a parent lies under its children.
    EXPECT_EQ(HitsAt(scene, {500, 960}), (std::vector<Engine::Graphic*>{&b, &a, &panel}));
    EXPECT_EQ(HitsAt(scene, {360, 880}), (std::vector<Engine::Graphic*>{&badge, &a, &panel}));
    EXPECT_EQ(HitsAt(scene, {600, 960}), (std::vector<Engine::Graphic*>{&b, &panel}));
    EXPECT_EQ(HitsAt(scene, {100, 100}), (std::vector<Engine::Graphic*>{&panel}));

    // Moving a to the end of its siblings brings it, and its badge, on top of b.
    a.GetTransform().SetAsLastSibling();
    EXPECT_EQ(HitsAt(scene, {500, 960}), (std::vector<Engine::Graphic*>{&a, &b, &panel}));
    std::vector<Engine::RaycastResult> results;
    scene.Events().RaycastAll({500, 960}, results);
    ASSERT_EQ(results.size(), 3u);
    // Depth must fall strictly from front to back; two equal depths would leave the order of the
    // results open.
    EXPECT_GT(results[0].depth, results[1].depth);
    EXPECT_GT(results[1].depth, results[2].depth);
}

TEST(Raycast, HigherSortOrderCanvasesComeFirst) {
    UiScene scene;
    auto& low = scene.Backdrop("low", scene.Root());
    // The scene's first canvas has sort order 0, so 5 puts the popup in front of it and the -2 set
    // further down puts it behind.
    Engine::Canvas& popup = scene.AddCanvas("popup", 5);
    auto& high = scene.Backdrop("high", popup.GetTransform());

    std::vector<Engine::RaycastResult> results;
    scene.Events().RaycastAll({540, 960}, results);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].graphic, &high);
    EXPECT_EQ(results[0].sortingOrder, 5);
    EXPECT_EQ(results[0].canvas, &popup);
    EXPECT_EQ(results[1].graphic, &low);

    // Changed on a live canvas with no step after it, so an order remembered from the first
    // raycast would fail the next check.
    popup.sortOrder = -2;
    EXPECT_EQ(HitsAt(scene, {540, 960}), (std::vector<Engine::Graphic*>{&low, &high}));
}

// One change to the target or its holder, and whether the target can still be hit after it.
struct FilterCase {
    std::string name;
    std::function<void(Engine::Image& target, Engine::GameObject& holder)> change;
    bool hit;
};

TEST(Raycast, OnlyActiveEnabledRaycastTargetsAreHit) {
    const std::vector<FilterCase> cases = {
        {"untouched", [](Engine::Image&, Engine::GameObject&) {}, true},
        {"transparent",
         [](Engine::Image& t, Engine::GameObject&) {
             // Alpha 0 still counts as a hit: what can be pressed does not depend on what can be
             // seen.
             t.SetColor({1, 1, 1, 0});
         },
         true},
        {"object inactive", [](Engine::Image& t, Engine::GameObject&) { t.GetGameObject().SetActive(false); }, false},
        {"parent inactive", [](Engine::Image&, Engine::GameObject& h) { h.SetActive(false); }, false},
        {"graphic disabled", [](Engine::Image& t, Engine::GameObject&) { t.SetEnabled(false); }, false},
        {"not a raycast target", [](Engine::Image& t, Engine::GameObject&) { t.raycastTarget = false; }, false},
        {"canvas disabled",
         [](Engine::Image& t, Engine::GameObject&) {
             t.GetGameObject().GetComponentInParent<Engine::Canvas>()->SetEnabled(false);
         },
         false},
    };
    for (const FilterCase& c : cases) {
        // A new scene for each case keeps one change from leaking into the next.
        UiScene scene;
        // The holder has no graphic of its own, so a hit can come only from the target.
        auto& holder = scene.Element("holder", scene.Root(), Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        // The default placement is 100 x 100 in the middle, here x 490..590 and y 910..1010. The
        // point (540, 1100) lies 90 beyond its edge.
        auto& target = scene.ImageAt("target", holder.GetTransform(), Placement{});
        c.change(target, holder);
        EXPECT_EQ(!HitsAt(scene, {540, 960}).empty(), c.hit) << c.name;
        EXPECT_EQ(scene.Events().IsPointerOverAny({540, 960}), c.hit) << c.name;
        EXPECT_FALSE(scene.Events().IsPointerOverAny({540, 1100})) << c.name;  // beside the element
    }
}

TEST(Raycast, TheHitAreaFollowsScaleAndRotation) {
    UiScene scene;
    // 200 x 100 around the screen's centre.
    auto& button =
        scene.ImageAt("button", scene.Root(), Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    Engine::Transform& t = button.GetTransform();
    const glm::vec2 beyondHalfWidth{540 + 130, 960};  // outside 100, inside 150
    const glm::vec2 farther{540 + 160, 960};
    EXPECT_FALSE(scene.Events().IsPointerOverAny(beyondHalfWidth));

    // Half the width grows from 100 to 150, so a point 130 from the centre is now inside and one
    // 160 away is still outside.
    t.SetLocalScale(glm::vec3(1.5f));  // a pulse at its peak
    EXPECT_TRUE(scene.Events().IsPointerOverAny(beyondHalfWidth));
    EXPECT_FALSE(scene.Events().IsPointerOverAny(farther));

    // With no area left even the centre must miss, or an element not yet grown in would swallow
    // presses.
    t.SetLocalScale(glm::vec3(0.0f));  // a banner before it grows in
    EXPECT_FALSE(scene.Events().IsPointerOverAny({540, 960}));

    t.SetLocalScale(glm::vec3(1.0f));
    t.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));  // now 100 wide, 200 high
    // After the quarter turn the button reaches 100 from its centre along y and 50 along x, so 90
    // hits one way and misses the other.
    EXPECT_TRUE(scene.Events().IsPointerOverAny({540, 960 + 90}));
    EXPECT_FALSE(scene.Events().IsPointerOverAny({540 + 90, 960}));
}

TEST(Raycast, HitsAreInScreenPixelsOnASmallerScreen) {
    UiScene scene(540, 960);
    // In reference units: x 880..1080, y 0..100; in pixels half of that.
    scene.ImageAt("corner", scene.Root(), Placement{{1, 0}, {1, 0}, {1, 0}, {0, 0}, {200, 100}});
    // In pixels the corner covers x 440..540 and y 0..50. The points sit close to its edges, so
    // hits taken in reference units would fail at once.
    EXPECT_TRUE(scene.Events().IsPointerOverAny({445, 5}));
    EXPECT_TRUE(scene.Events().IsPointerOverAny({539, 49}));
    EXPECT_FALSE(scene.Events().IsPointerOverAny({435, 5}));
    EXPECT_FALSE(scene.Events().IsPointerOverAny({445, 55}));
}

}  // namespace
