/*
 * Checks that a settled frame of a large screen makes no heap allocation, even with a tap, a
 * raycast and a scale change in it. CardGrid builds the screen and counts clicks from its buttons;
 * the test warms up, reads the allocation counter, runs fifty frames and reads it again. The
 * expectations come after the second reading, so whatever they allocate is not counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "support/AllocationCounter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"


namespace {

using UiTest::Placement;
using UiTest::UiScene;

// A screen of 100 cards in a 10 x 10 grid, five graphics each: 500 elements.
struct CardGrid {
    // The listeners keep a pointer to this grid, so it must not be copied or moved and must live
    // as long as its buttons can be clicked.
    explicit CardGrid(UiScene& scene) {
        for (int i = 0; i < 100; ++i) {
            // The remainder gives the column and the quotient the row: card 37 stands in column 7,
            // row 3, with its corner at (740, 650).
            const glm::vec2 corner{40.0f + 100.0f * static_cast<float>(i % 10),
                                   200.0f + 150.0f * static_cast<float>(i / 10)};
            auto& card = scene.ImageAt("card", scene.Root(), Placement{{0, 0}, {0, 0}, {0, 0}, corner, {90, 140}});
            auto& button =
                scene.ImageAt("buy", card.GetTransform(), Placement{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 5}, {80, 40}});
            Engine::Button& b = button.GetGameObject().AddComponent<Engine::Button>();
            b.onClick.AddListener([this] { ++clicks; });
            buttons.push_back(&b);
            auto& price =
                scene.Element("price", button.GetTransform(), Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                    .AddComponent<Engine::Text>();
            price.SetText("$1.5K");
            auto& icon = scene.ImageAt("icon", card.GetTransform(),
                                       Placement{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -5}, {60, 60}});
            icon.sprite = "Burger";
            scene.ImageAt("badge", icon.GetTransform(), Placement{{1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {20, 20}});
        }
    }
    std::vector<Engine::Button*> buttons;
    int clicks = 0;
};

TEST(SteadyFrame, FramesWithTapsAndRaycastsOverFiveHundredElementsDoNotAllocate) {
    UiScene scene;
    CardGrid grid(scene);
    std::vector<Engine::RaycastResult> results;
    std::vector<glm::vec2> taps;
    // Gathered up front, so the growth of this vector falls outside the counted frames.
    for (Engine::Button* b : grid.buttons) taps.push_back(b->GetComponent<Engine::RectTransform>()->ScreenCenter());
    // Warm up: the draw lists, the input queues and the result vector find their sizes.
    for (int i = 0; i < 5; ++i) {
        scene.Tap(taps[static_cast<std::size_t>(i)]);
        scene.Events().RaycastAll(taps[0], results);
    }
    const int before = grid.clicks;

    const auto allocationsBefore = TestSupport::AllocationCounter::Count();
    for (std::size_t i = 0; i < 50; ++i) {
        scene.world.GetInput().QueueTap(taps[i]);
        scene.world.Step(1.0f / 60.0f);
        scene.Events().RaycastAll(taps[i], results);
        // Changes a transform in each counted frame, so the count is not taken from idle frames
        // alone.
        grid.buttons[i]->GetGameObject().GetTransform().SetLocalScale(glm::vec3(1.1f));
    }
    const auto allocationsMade = TestSupport::AllocationCounter::Count() - allocationsBefore;

    EXPECT_EQ(allocationsMade, 0u);
    EXPECT_EQ(grid.clicks - before, 50);
    // The vector holds the hits of the last raycast only, not a sum over fifty. The icon and its
    // badge sit higher on the card and are not under the button's centre.
    EXPECT_EQ(results.size(), 3u);  // price label, buy button, card
    // The last scale change came after the last step, so the layout is brought up to date before
    // the graphics are counted: 100 cards with five each.
    scene.Events().UpdateLayout();
    EXPECT_EQ(scene.canvas->Graphics().size(), 500u);
}

}  // namespace
