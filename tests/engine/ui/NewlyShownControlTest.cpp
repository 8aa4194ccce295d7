// A control that has just come on screen waits a moment before it takes
// presses, and a press that began before it was shown never clicks it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"

namespace {

using UiTest::Placement;
using UiTest::UiScene;

constexpr float kFrame = 1.0f / 60.0f;

// A screen (hidden at first) holding one button of 200 x 100 at (100, 100),
// over a field button that covers the whole canvas, as the HUD lies under a
// result screen.
struct ScreenOverField {
    UiScene scene;
    Engine::GameObject* screen = nullptr;
    Engine::Button* button = nullptr;
    int clicks = 0;
    int fieldClicks = 0;
    const glm::vec2 onButton{200, 150};

    ScreenOverField() {
        scene.Events().appearDelay = 0.4f;
        auto& field = scene.Backdrop("field", scene.Root()).GetGameObject().AddComponent<Engine::Button>();
        field.onClick.AddListener([this] { ++fieldClicks; });
        screen = &scene.Element("screen", scene.Root(), Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        auto& image = scene.ImageAt("next", screen->GetTransform(), Placement{{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
        button = &image.GetGameObject().AddComponent<Engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        screen->SetActive(false);
        Steps(60);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.world.Step(kFrame);
    }
};

TEST(NewlyShownControl, TapsInItsFirstMomentOnScreenDieOnItThenItTakesThem) {
    struct Case {
        int framesShown;  // frames stepped between showing and the tap's frame
        int clicks;
    };
    // At 60 frames a second, the tap's frame is the 24th after the showing at the earliest.
    const Case cases[] = {{0, 0}, {1, 0}, {12, 0}, {22, 0}, {23, 1}, {60, 1}};
    for (const Case& c : cases) {
        ScreenOverField s;
        s.screen->SetActive(true);
        s.Steps(c.framesShown);
        s.scene.Tap(s.onButton);
        EXPECT_EQ(s.clicks, c.clicks) << c.framesShown << " frames";
        // A tap the button did not take is not passed to what lies beneath.
        EXPECT_EQ(s.fieldClicks, 0) << c.framesShown << " frames";
    }
}

TEST(NewlyShownControl, APressHeldWhileTheScreenComesUpNeverClicksIt) {
    ScreenOverField s;
    s.scene.Down(s.onButton);  // on the field, as the day ends
    s.screen->SetActive(true);
    s.Steps(120);              // held long after the screen is live
    s.scene.Up(s.onButton);
    EXPECT_EQ(s.clicks, 0);
    EXPECT_EQ(s.fieldClicks, 0);  // released over another element

    // Pressed on the button, which is hidden and shown again while held: the
    // press was aimed at the button before, not at this showing of it.
    s.scene.Down(s.onButton);
    s.screen->SetActive(false);
    s.screen->SetActive(true);
    s.Steps(60);
    s.scene.Up(s.onButton);
    EXPECT_EQ(s.clicks, 0);

    s.scene.Tap(s.onButton);  // a fresh tap aimed at it
    EXPECT_EQ(s.clicks, 1);
}

TEST(NewlyShownControl, APressDownTriggerWaitsToo) {
    UiScene scene;
    scene.Events().appearDelay = 0.4f;
    auto& area = scene.Backdrop("start area", scene.Root());
    auto& trigger = area.GetGameObject().AddComponent<Engine::EventTrigger>();
    int presses = 0;
    trigger.AddListener(Engine::EventTriggerType::PointerDown, [&presses] { ++presses; });
    scene.Tap({540, 960});
    EXPECT_EQ(presses, 0);
    for (int i = 0; i < 24; ++i) scene.world.Step(kFrame);
    scene.Tap({540, 960});
    EXPECT_EQ(presses, 1);
}

TEST(NewlyShownControl, APressThatHidesItsButtonInTheSameFrameStillCountsAsOnTheInterface) {
    UiScene scene;
    auto& image = scene.ImageAt("card", scene.Root(), Placement{{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
    auto& button = image.GetGameObject().AddComponent<Engine::Button>();
    button.onClick.AddListener([&image] { image.GetGameObject().SetActive(false); });
    scene.world.Step(kFrame);
    EXPECT_FALSE(scene.Events().PressedOverInterfaceThisFrame());
    scene.Tap({200, 150});
    EXPECT_FALSE(image.GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.Events().IsPointerOverAny({200, 150}));
    EXPECT_TRUE(scene.Events().PressedOverInterfaceThisFrame());
    scene.world.Step(kFrame);
    EXPECT_FALSE(scene.Events().PressedOverInterfaceThisFrame());
    scene.Tap({900, 900});  // on nothing
    EXPECT_FALSE(scene.Events().PressedOverInterfaceThisFrame());
}

}  // namespace
