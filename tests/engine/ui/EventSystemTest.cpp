/*
 * Plays pointer presses, moves and releases against buttons, event triggers, sliders and toggles,
 * and checks what the controls report and how they look. The tests build their own UiScene, put
 * elements at known pixels, then call Down, Move, Up or Tap with screen positions and read back
 * counters, recorded values, tints or rectangles. Positions are pixels with y pointing up, on a
 * screen whose centre is (540, 960). Some slider tests skip the pointer and go through the
 * setters. The last two tests cover controls whose parts have been destroyed, and public fields
 * written directly, which are applied when the world steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using UiTest::Placement;
using UiTest::UiScene;

// Holds plain pointers into the scene and does not own them; they dangle once the button's object
// is destroyed. It must stay at one address while its button can be clicked, because the click
// listener refers to it.
struct CountedButton {
    Engine::Image* image = nullptr;
    Engine::Button* button = nullptr;
    int clicks = 0;
};

// A button of 200 x 100 whose lower-left corner sits at the given pixel of a
// full-size screen.
void MakeButton(UiScene& scene, CountedButton& b, const std::string& name, glm::vec2 corner,
                Engine::Transform* parent = nullptr) {
    // With anchors and pivot at (0, 0), the corner is an offset from the parent's lower-left
    // corner. A corner of {100, 100} under the root covers x 100..300 and y 100..200, so its
    // centre is (200, 150), the point many tests press.
    b.image =
        &scene.ImageAt(name, parent ? *parent : scene.Root(), Placement{{0, 0}, {0, 0}, {0, 0}, corner, {200, 100}});
    b.button = &b.image->GetGameObject().AddComponent<Engine::Button>();
    // The listener captures b by reference, so copying the struct afterwards would leave the
    // copy's counter at its old value.
    b.button->onClick.AddListener([&b] { ++b.clicks; });
}

TEST(Click, ATapOnTheButtonsCentreClicksItOnce) {
    UiScene scene;
    CountedButton ok;
    MakeButton(scene, ok, "ok", {100, 100});
    EXPECT_EQ(ok.button->GetComponent<Engine::RectTransform>()->ScreenCenter(), glm::vec2(200, 150));
    scene.Tap(ok.image->GetRectTransform().ScreenCenter());
    EXPECT_EQ(ok.clicks, 1);
    // A further frame without pointer input must not deliver the same click again.
    scene.world.Step(1.0f / 60.0f);
    EXPECT_EQ(ok.clicks, 1);
}

// One gesture for two buttons, with the clicks expected on each after the release.
struct PressCase {
    const char* name;
    glm::vec2 down, up;
    int clicksA, clicksB;
};

TEST(Click, NeedsThePressAndTheReleaseOnTheSameElement) {
    // The first two points are the centres of buttons placed at {100, 100} and {500, 100}; the
    // third lies outside both.
    const glm::vec2 onA{200, 150}, onB{600, 150}, nowhere{900, 900};
    // In the last row the release is at (650, 170), still inside b's 500..700 by 100..200, so
    // moving within an element does not cancel the click.
    const PressCase cases[] = {
        {"down and up on a", onA, onA, 1, 0},
        {"down on a, up on b", onA, onB, 0, 0},
        {"down on a, up on nothing", onA, nowhere, 0, 0},
        {"down on nothing, up on a", nowhere, onA, 0, 0},
        {"down on b, moved within b, up on b", onB, onB + glm::vec2(50, 20), 0, 1},
    };
    // Each case gets a new scene and new counters, so no press or click carries over from the
    // previous row.
    for (const PressCase& c : cases) {
        UiScene scene;
        CountedButton a, b;
        MakeButton(scene, a, "a", {100, 100});
        MakeButton(scene, b, "b", {500, 100});
        scene.Down(c.down);
        EXPECT_EQ(a.clicks + b.clicks, 0) << c.name << ": nothing is clicked on the press";
        scene.Up(c.up);
        EXPECT_EQ(a.clicks, c.clicksA) << c.name;
        EXPECT_EQ(b.clicks, c.clicksB) << c.name;
    }
}

TEST(Click, APressedButtonShowsItsPressedTintUntilReleased) {
    UiScene scene;
    CountedButton a;
    MakeButton(scene, a, "a", {100, 100});
    // A reference to the button's own colour block, so the expectations follow its defaults
    // instead of repeating them.
    const Engine::ColorBlock& colors = a.button->colors;
    scene.Down({200, 150});
    EXPECT_TRUE(a.button->IsPointerDown());
    EXPECT_EQ(a.image->Tint(), colors.pressedColor);
    // Released away from the button: the press ends and the tint returns to normal even though no
    // click results.
    scene.Up({900, 900});
    EXPECT_FALSE(a.button->IsPointerDown());
    EXPECT_EQ(a.image->Tint(), colors.normalColor);
}

TEST(Click, ANonInteractableButtonIsNotClickedAndStillBlocksWhatIsBeneath) {
    UiScene scene;
    CountedButton below, above;
    MakeButton(scene, below, "below", {100, 100});
    // Created second, so it is drawn over the first. It covers x 150..350 and y 120..220: (200,
    // 150) lies in both buttons, (120, 110) only in the lower one.
    MakeButton(scene, above, "above", {150, 120});
    above.button->SetInteractable(false);
    const Engine::ColorBlock& colors = above.button->colors;
    EXPECT_EQ(above.image->Tint(), colors.disabledColor);
    EXPECT_EQ(above.image->DrawColor().a, colors.disabledColor.a);

    scene.Down({200, 150});  // where the two overlap
    // A disabled button still takes the hit; if it were skipped, the press would fall through to
    // the button underneath.
    EXPECT_FALSE(below.button->IsPointerDown());
    scene.Up({200, 150});
    EXPECT_EQ(above.clicks, 0);
    EXPECT_EQ(below.clicks, 0);

    scene.Tap({120, 110});  // only the lower button there
    EXPECT_EQ(below.clicks, 1);

    // Nor does the press reach a handler the button sits on.
    auto& panel = scene.Backdrop("panel", scene.Root());
    // The panel was added last and would otherwise cover both buttons; as first sibling it is
    // drawn beneath them.
    panel.GetTransform().SetAsFirstSibling();
    int panelPresses = 0;
    panel.GetGameObject().AddComponent<Engine::EventTrigger>().AddListener(Engine::EventTriggerType::PointerDown,
                                                                           [&panelPresses] { ++panelPresses; });
    // Once it is a child of the panel, this button is drawn before the other one, which is a later
    // sibling of the panel. The taps therefore move to (300, 200), inside this button and exactly
    // on the upper-right corner of the other. The expected counts depend on that corner not
    // belonging to the other button.
    above.image->GetTransform().SetParent(&panel.GetTransform(), true);
    scene.Tap({300, 200});
    EXPECT_EQ(panelPresses, 0);
    EXPECT_EQ(above.clicks, 0);
    // Shows that the trigger does work, so the zero above comes from the disabled button stopping
    // the press.
    scene.Tap({900, 900});  // the panel itself
    EXPECT_EQ(panelPresses, 1);

    above.button->SetInteractable(true);
    EXPECT_EQ(above.image->Tint(), colors.normalColor);
    scene.Tap({300, 200});
    EXPECT_EQ(above.clicks, 1);
    EXPECT_EQ(below.clicks, 1);
}

TEST(Click, AGraphicWithoutHandlersBlocksAndAChildLabelClicksItsButton) {
    UiScene scene;
    CountedButton restart;
    MakeButton(scene, restart, "restart", {100, 100});
    // The caption covers the button and belongs to it.
    auto& caption =
        scene.Element("caption", restart.image->GetTransform(), Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
            .AddComponent<Engine::Text>();
    // The label is what the tap hits, since it stretches over the whole button. It has no handler,
    // so the click goes up to its parent.
    caption.SetText("Restart");
    scene.Tap({200, 150});
    EXPECT_EQ(restart.clicks, 1);

    // A decorative picture drawn over the button swallows the tap...
    auto& shine = scene.ImageAt("shine", scene.Root(), Placement{{0, 0}, {0, 0}, {0, 0}, {150, 120}, {40, 40}});
    // The picture covers x 150..190 and y 120..160. It is a sibling of the button, not a child, so
    // there is no handler above it to pass the tap to.
    scene.Tap({160, 130});
    EXPECT_EQ(restart.clicks, 1);
    // ...unless it lets touches through.
    shine.raycastTarget = false;
    scene.Tap({160, 130});
    EXPECT_EQ(restart.clicks, 2);
}

TEST(Click, AButtonHiddenOrDestroyedBetweenPressAndReleaseIsNotClicked) {
    UiScene scene;
    CountedButton a, b;
    MakeButton(scene, a, "a", {100, 100});
    MakeButton(scene, b, "b", {500, 100});
    scene.Down({200, 150});
    a.image->GetGameObject().SetActive(false);
    scene.Up({200, 150});
    // Reactivated only after the release, so the final tap can use the same button to show that
    // the abandoned press left nothing behind.
    a.image->GetGameObject().SetActive(true);
    EXPECT_EQ(a.clicks, 0);

    scene.Down({600, 150});
    // The object goes while it holds the press, so the release must cope with a target that no
    // longer exists. From here on b.image and b.button must not be used.
    scene.world.DestroyImmediate(b.image->GetGameObject());
    scene.Up({600, 150});
    EXPECT_FALSE(scene.Events().IsPointerOverAny({600, 150}));

    scene.Tap({200, 150});
    EXPECT_EQ(a.clicks, 1);
}

TEST(Click, AReleaseAndANewPressInOneFrameAreBothDelivered) {
    UiScene scene;
    CountedButton a, b;
    MakeButton(scene, a, "a", {100, 100});
    MakeButton(scene, b, "b", {500, 100});
    scene.Down({200, 150});
    // Both events are queued before a single step, so one frame sees a release and then a press.
    // Handling only the latest pointer state would lose the click on the first button.
    scene.world.GetInput().QueuePointerUp({200, 150});
    scene.world.GetInput().QueuePointerDown({600, 150});
    scene.world.Step(1.0f / 60.0f);
    EXPECT_EQ(a.clicks, 1);
    EXPECT_TRUE(b.button->IsPointerDown());
    // The press taken in the shared frame is still held in the next one and completes as an
    // ordinary click.
    scene.Up({600, 150});
    EXPECT_EQ(b.clicks, 1);
}

TEST(EventTriggerEvents, PointerDownFiresOnThePressBeforeTheRelease) {
    UiScene scene;
    auto& area = scene.Backdrop("start area", scene.Root());
    auto& trigger = area.GetGameObject().AddComponent<Engine::EventTrigger>();
    std::vector<std::string> seen;
    trigger.AddListener(Engine::EventTriggerType::PointerDown, [&seen] { seen.push_back("down"); });
    trigger.AddListener(Engine::EventTriggerType::PointerUp, [&seen] { seen.push_back("up"); });
    trigger.AddListener(Engine::EventTriggerType::PointerClick, [&seen] { seen.push_back("click"); });

    scene.Down({540, 960});
    EXPECT_EQ(seen, (std::vector<std::string>{"down"}));
    scene.Up({540, 960});
    // On one element the order is press, release, click; the click comes last because it needs
    // both of the others.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));

    // An entry of a trigger on an inactive object does not run.
    seen.clear();
    area.GetGameObject().SetActive(false);
    scene.Tap({540, 960});
    EXPECT_TRUE(seen.empty());
}

TEST(EventTriggerEvents, ATriggerOnAParentTakesThePressOfItsChildren) {
    UiScene scene;
    auto& panel =
        scene.ImageAt("panel", scene.Root(), Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
    // The default placement puts the hint over the panel's centre, which is also the centre of the
    // screen.
    scene.ImageAt("hint", panel.GetTransform(), Placement{});
    auto& trigger = panel.GetGameObject().AddComponent<Engine::EventTrigger>();
    int presses = 0;
    trigger.AddListener(Engine::EventTriggerType::PointerDown, [&presses] { ++presses; });
    scene.Down({540, 960});  // on the hint, which handles nothing itself
    EXPECT_EQ(presses, 1);
    scene.Up({540, 960});
    // Only PointerDown has a listener, so the release adds nothing.
    EXPECT_EQ(presses, 1);
}

// A range, a value to set and the value expected back. The range must not be empty, because the
// test divides by max - min.
struct SliderCase {
    float min, max;
    bool whole;
    float set;
    float expected;
};

TEST(SliderValue, IsClampedToItsRangeAndRoundedToWholeNumbers) {
    const SliderCase cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1.0f},  {0, 1, false, -2.0f, 0.0f},
        {2, 10, true, 4.4f, 4.0f},   {2, 10, true, 4.6f, 5.0f},  {2, 10, true, 11.7f, 10.0f},
        {2, 10, true, -3.0f, 2.0f},  {-5, 5, false, 0.0f, 0.0f},
    };
    for (const SliderCase& c : cases) {
        UiScene scene;
        auto& slider = scene.Element("slider", scene.Root(), Placement{}).AddComponent<Engine::Slider>();
        // The range and the rounding are set before the value, so the value is judged against the
        // final limits. For 2..10 in whole numbers, setting 4.4 gives 4 and a normalized value of
        // (4 - 2) / 8 = 0.25.
        slider.SetMinValue(c.min);
        slider.SetMaxValue(c.max);
        slider.SetWholeNumbers(c.whole);
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
        EXPECT_FLOAT_EQ(slider.NormalizedValue(), (c.expected - c.min) / (c.max - c.min));
    }
}

TEST(SliderValue, ReportsChangesOnlyAndDrivesItsFill) {
    UiScene scene;
    auto& bar =
        scene.Element("bar", scene.Root(), Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40}});
    auto& fillArea =
        scene.Element("fill area", bar.GetTransform(), Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto& fill =
        scene.ImageAt("fill", fillArea.GetTransform(), Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto& slider = bar.AddComponent<Engine::Slider>();
    slider.SetFillRect(&fill.GetRectTransform());
    std::vector<float> reported;
    slider.onValueChanged.Subscribe(&reported, [&reported](float v) { reported.push_back(v); });

    // Of these four calls two are reported: 0.25 is new, its repeat changes nothing, 0.5 is set
    // silently, and 3.0 is clamped to 1.0, which differs from the silent 0.5.
    slider.SetValue(0.25f);
    slider.SetValue(0.25f);
    slider.SetValueWithoutNotify(0.5f);
    slider.SetValue(3.0f);
    EXPECT_EQ(reported, (std::vector<float>{0.25f, 1.0f}));

    slider.SetValue(0.75f);
    // The fill runs from the left of the track to three quarters of it.
    const Engine::Rect shown = fill.GetRectTransform().ScreenRect();
    // The bar is 400 wide and centred on x 540, so it starts at 340, and 0.75 of it is 300.
    EXPECT_NEAR(shown.min.x, 340, 1e-3f);
    EXPECT_NEAR(shown.size.x, 300, 1e-3f);

    // A filled image shows the value through its fill amount instead.
    fill.type = Engine::ImageType::Filled;
    slider.SetValue(0.4f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.4f);
}

TEST(SliderValue, FollowsThePointerAlongItsTrackWhileInteractable) {
    UiScene scene;
    // Track x 340..740 at the screen's centre.
    auto& track =
        scene.ImageAt("track", scene.Root(), Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40}});
    auto& fill = scene.ImageAt("fill", track.GetTransform(), Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto& slider = track.GetGameObject().AddComponent<Engine::Slider>();
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    slider.SetFillRect(&fill.GetRectTransform());

    scene.Down({340 + 100, 960});  // a quarter along: 2.5, rounded
    // 100 / 400 * 10 is 2.5, and the expected 3 fixes how a half is rounded.
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
    // 360 / 400 * 10 is 9. The small vertical shift has no effect on the value.
    scene.Move({340 + 360, 965});
    EXPECT_FLOAT_EQ(slider.Value(), 9.0f);
    // The pointer has left the track, but the press began there, so the slider keeps following it
    // and stops at its maximum.
    scene.Move({900, 960});  // beyond the end
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
    scene.Up({900, 960});

    slider.SetInteractable(false);
    // Would give 40 / 400 * 10 = 1 if the disabled slider still reacted.
    scene.Tap({340 + 40, 960});
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
}

TEST(ToggleState, AClickFlipsItAndReportsTheNewState) {
    UiScene scene;
    auto& box = scene.ImageAt("box", scene.Root(), Placement{});
    auto& mark = scene.ImageAt("mark", box.GetTransform(), Placement{});
    auto& toggle = box.GetGameObject().AddComponent<Engine::Toggle>();
    toggle.SetMarkGraphic(&mark);
    std::vector<bool> reported;
    toggle.onValueChanged.Subscribe(&reported, [&reported](bool on) { reported.push_back(on); });
    EXPECT_TRUE(toggle.IsOn());
    // The mark shows the state through its drawn alpha, 1 for on and 0 for off, while its object
    // stays active.
    EXPECT_FLOAT_EQ(mark.DrawColor().a, 1.0f);

    scene.Tap({540, 960});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FLOAT_EQ(mark.DrawColor().a, 0.0f);
    scene.Tap({540, 960});
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
    EXPECT_FLOAT_EQ(mark.DrawColor().a, 1.0f);

    // Changed silently, so the list keeps the two entries from the taps; the tap on the disabled
    // toggle then adds none and leaves it off.
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetInteractable(false);
    scene.Tap({540, 960});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(reported.size(), 2u);
}

}  // namespace

namespace {

// Puts three controls on one object, each referring to a separate child, so that a child can be
// destroyed while its control lives on.
TEST(ControlParts, DestroyedPartsAreDroppedByTheirControls) {
    UiTest::UiScene scene;
    auto& holder = scene.Element("holder", scene.Root(), UiTest::Placement{});
    auto& face = scene.ImageAt("face", holder.GetTransform(), UiTest::Placement{});
    auto& mark = scene.ImageAt("mark", holder.GetTransform(), UiTest::Placement{});
    auto& fill = scene.ImageAt("fill", holder.GetTransform(), UiTest::Placement{});
    auto& button = holder.AddComponent<Engine::Button>();
    button.SetTargetGraphic(&face);
    auto& toggle = holder.AddComponent<Engine::Toggle>();
    toggle.SetMarkGraphic(&mark);
    auto& slider = holder.AddComponent<Engine::Slider>();
    slider.SetFillRect(&fill.GetRectTransform());

    // The controls are not told directly that their parts are going; their getters must return
    // null afterwards, not a stale pointer.
    scene.world.DestroyImmediate(face.GetGameObject());
    scene.world.DestroyImmediate(mark.GetGameObject());
    scene.world.DestroyImmediate(fill.GetGameObject());
    EXPECT_EQ(button.TargetGraphic(), nullptr);
    EXPECT_EQ(toggle.MarkGraphic(), nullptr);
    EXPECT_EQ(slider.FillRect(), nullptr);
    // Using the controls afterwards touches nothing that is gone.
    button.SetInteractable(false);
    toggle.SetIsOn(false);
    slider.SetValue(0.5f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
}

}  // namespace

namespace {

TEST(ControlFields, DirectWritesTakeEffectAtTheNextLayoutPass) {
    UiTest::UiScene scene;
    auto& track = scene.ImageAt("track", scene.Root(),
                                UiTest::Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40}});
    auto& fill =
        scene.ImageAt("fill", track.GetTransform(), UiTest::Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto& slider = track.GetGameObject().AddComponent<Engine::Slider>();
    // These writes bypass the setters, so nothing is clamped, tinted or laid out until the world
    // steps.
    slider.fillRect = &fill.GetRectTransform();
    slider.interactable = false;
    slider.maxValue = 0.5f;
    slider.value = 0.75f;  // beyond the new maximum
    int reports = 0;
    slider.onValueChanged.Subscribe(&reports, [&reports](float) { ++reports; });

    scene.world.Step(1.0f / 60.0f);
    // The step brings 0.75 down to the new maximum of 0.5 without notifying the subscriber.
    EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(track.Tint(), slider.colors.disabledColor);
    scene.Events().UpdateLayout();
    const Engine::Rect shown = fill.GetRectTransform().LaidOutScreenRect();
    EXPECT_NEAR(shown.size.x, 400, 1e-3f);  // full: the value is at the maximum
    // On an enabled slider this would set (400 - 340) / 400 * 0.5 = 0.075, so an unchanged value
    // shows that the directly written flag is respected.
    scene.Tap({400, 960});
    EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
}

}  // namespace
