/*
 * Drives the win and fail screens through state changes and button presses, then reads back which
 * objects are up and what they show. Each test boots the game first, then reaches a result by
 * playing a day and waiting out the screen's delay. With advertisements on, the win screen gains a
 * wheel whose sweeping arrow picks a multiplier from its angle, and the tests that set an angle
 * themselves stop that sweep first. The wallet tests pay money in before the win and follow the
 * amount as it counts up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <glm/gtc/quaternion.hpp>

#include "Managers/DataManager.h"
#include "ScreensFixture.h"
#include "UI/UIs/AdWheelArrow.h"
#include "Util/AbbreviationUtility.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tovara {
namespace {

class ScreensResultTest : public Testing::ScreensFixture {
protected:
    // InGame goes first so that the result ends a day in play. A result screen comes up one second
    // after its state, so its buttons cannot be pressed before this wait is over.
    void ShowResult(GameState result) {
        Raise(GameState::InGame);
        Raise(result);
        Seconds(1.0f);
    }
    AdWheelArrow& Arrow() { return At<AdWheelArrow>("Win/Wheel/Arrow"); }
    glm::vec4 Inside() { return At<Engine::Image>("Win/Wheel/Inside").Color(); }
};

TEST_F(ScreensResultTest, WithoutAdvertisementsEachScreenShowsItsOneButton) {
    Boot();
    ShowResult(GameState::Win);
    EXPECT_TRUE(Shown("Win/NextButton"));
    EXPECT_FALSE(Shown("Win/GetButton"));
    EXPECT_FALSE(Shown("Win/EarnButton"));
    EXPECT_FALSE(Shown("Win/Wheel"));
    Raise(GameState::Menu);
    ShowResult(GameState::Fail);
    EXPECT_TRUE(Shown("Fail/RetryButton"));
    EXPECT_FALSE(Shown("Fail/NoThanksButton"));
    EXPECT_FALSE(Shown("Fail/ContinueButton"));
}

TEST_F(ScreensResultTest, WithAdvertisementsTheWheelSweepsAndTheOtherButtonsDoNothingButLog) {
    GameSetup::Options ads;
    ads.adsIntegrated = true;
    Boot(ads);
    ShowResult(GameState::Win);
    ASSERT_TRUE(Shown("Win/Wheel"));
    EXPECT_TRUE(Shown("Win/GetButton"));
    EXPECT_TRUE(Shown("Win/EarnButton"));
    EXPECT_FALSE(Shown("Win/NextButton"));
    // The sweep starts at +90 degrees, an x2 edge.
    world->Step(kFrame);
    EXPECT_EQ(Arrow().Multiplier(), 2);
    EXPECT_EQ(Inside(), Arrow().x2Color);
    // Half a second later it passes the middle.
    Seconds(0.48f);
    EXPECT_EQ(Arrow().Multiplier(), 8);

    // Emptied so that the check below sees just these two presses: one leaves the win screen up,
    // the other swaps it for the shop, and neither raises a state.
    states.clear();
    Press("Win/EarnButton");
    EXPECT_TRUE(Shown("Win"));
    EXPECT_FALSE(Shown("Upgrade"));
    Press("Win/GetButton");
    EXPECT_FALSE(Shown("Win"));
    EXPECT_TRUE(Shown("Upgrade"));
    EXPECT_EQ(states, std::vector<GameState>{});
    Press("Upgrade/OkButton");

    ShowResult(GameState::Fail);
    ASSERT_TRUE(Shown("Fail/ContinueButton"));
    EXPECT_FALSE(Shown("Fail/RetryButton"));
    world->GetLog().ClearCaptured();
    Press("Fail/ContinueButton");
    Press("Fail/ContinueButton");
    EXPECT_EQ(world->GetLog().Captured(), (std::vector<std::string>{"ContinueButton_OnClick", "ContinueButton_OnClick"}));
    EXPECT_TRUE(Shown("Fail"));
    Press("Fail/NoThanksButton");
    EXPECT_TRUE(Shown("Upgrade"));
    EXPECT_FALSE(Shown("Fail"));
}

TEST_F(ScreensResultTest, TheZoneUnderTheArrowSetsTheMultiplierAndTheColour) {
    GameSetup::Options ads;
    ads.adsIntegrated = true;
    Boot(ads);
    ShowResult(GameState::Win);
    struct Zone {
        float degrees;
        int multiplier;
    };
    // Both signs are tried because the zones mirror about the upright arrow. The edges lie near
    // 22.68 and 68.11 degrees, so 20 still reads 8, 45 reads 4 and 70 already reads 2.
    for (const Zone& z : {Zone{0, 8}, Zone{90, 2}, Zone{-90, 2}, Zone{45, 4}, Zone{-45, 4}, Zone{20, 8}, Zone{70, 2}}) {
        SCOPED_TRACE(z.degrees);
        // A running sweep would write its own angle over the one set next. The frame stepped
        // afterwards lets the arrow read the new angle and recolour the wheel's inside.
        world->System<Engine::TweenManager>().KillTarget(&Arrow().GetTransform());
        Arrow().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, z.degrees});
        world->Step(kFrame);
        EXPECT_EQ(Arrow().Multiplier(), z.multiplier);
        const glm::vec4 expected = z.multiplier == 2 ? Arrow().x2Color : z.multiplier == 4 ? Arrow().x4Color : Arrow().x8Color;
        EXPECT_EQ(Inside(), expected);
    }
    // A value exactly on an edge belongs to the inner zone.
    EXPECT_EQ(AdWheelArrow::MultiplierFor(AdWheelArrow::kX2Edge), 4);
    EXPECT_EQ(AdWheelArrow::MultiplierFor(-AdWheelArrow::kX4Edge), 8);
}

// The wheel is drawn as stacked half-disc sectors turning counter-clockwise
// from the right; wherever the arrow points, the topmost sector there must
// have the colour of the multiplier the arrow reads, and each label must sit
// inside a sector of its own multiplier.
TEST_F(ScreensResultTest, TheWheelsZonesAndLabelsMatchTheMultipliersThresholds) {
    GameSetup::Options ads;
    ads.adsIntegrated = true;
    Boot(ads);
    ShowResult(GameState::Win);
    // The arrow must stand upright here: at 0 degrees its foot is the bottom edge of its
    // rectangle, and that foot gives the wheel's centre. The layout is updated last so that the
    // rectangles match this pose.
    world->System<Engine::TweenManager>().KillTarget(&Arrow().GetTransform());
    Arrow().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    world->Step(kFrame);
    world->System<Engine::EventSystem>().UpdateLayout();

    const Engine::Rect arrow = At<Engine::RectTransform>("Win/Wheel/Arrow").LaidOutScreenRect();
    const glm::vec2 centre(arrow.Center().x, arrow.min.y);  // the arrow turns about its foot
    const Engine::Transform& zones = At<Engine::RectTransform>("Win/Wheel/Zones").GetTransform();
    ASSERT_GE(zones.ChildCount(), 3);
    float radius = 0.0f;
    for (const Engine::Transform* zone : zones.Children()) {
        const Engine::Image& image = *zone->GetGameObject().GetComponent<Engine::Image>();
        SCOPED_TRACE(zone->GetGameObject().Name());
        EXPECT_EQ(image.type, Engine::ImageType::Filled);
        EXPECT_EQ(image.fillMethod, Engine::FillMethod::Radial360);
        EXPECT_EQ(image.fillOrigin, static_cast<int>(Engine::Origin360::Right));
        EXPECT_FALSE(image.fillClockwise);
        const Engine::Rect r = zone->GetGameObject().GetComponent<Engine::RectTransform>()->LaidOutScreenRect();
        EXPECT_NEAR(r.Center().x, centre.x, 0.5f);
        EXPECT_NEAR(r.Center().y, centre.y, 0.5f);
        radius = r.size.x * 0.5f;
    }
    // The colour drawn in a direction, in degrees counter-clockwise from the right.
    const auto colourAt = [&](float degrees) {
        // Later children are drawn over earlier ones, so the search starts at the last child and
        // stops at the first sector that reaches the direction. A fill of 0.25 covers 0 up to 90
        // degrees; a direction of 100 falls through to a sector below it.
        for (int i = zones.ChildCount() - 1; i >= 0; --i) {
            const Engine::Image& image = *zones.GetChild(i)->GetGameObject().GetComponent<Engine::Image>();
            if (degrees < image.FillAmount() * 360.0f) return image.Color();
        }
        return glm::vec4(0.0f);
    };
    const auto colourFor = [&](int multiplier) {
        return multiplier == 2 ? Arrow().x2Color : multiplier == 4 ? Arrow().x4Color : Arrow().x8Color;
    };
    // Every quarter degree of the sweep, leaving out the exact edges' rounding.
    for (float a = -89.9f; a < 90.0f; a += 0.25f) {
        // MultiplierFor takes the sine of half the angle, the z part of a quaternion turning about
        // z. At 45 degrees that is 0.383, which reads 4. The arrow measures from straight up and
        // the sectors from the right, hence the 90 added below: this arrow looks at direction 135.
        const int multiplier = AdWheelArrow::MultiplierFor(std::sin(glm::radians(a) * 0.5f));
        // Distance to the nearest zone edge on either side. The sample at -68.15 is 0.04 away from
        // an edge and is skipped.
        const float edge = std::min({std::abs(std::abs(a) - 68.11f), std::abs(std::abs(a) - 22.68f)});
        if (edge < 0.05f) continue;
        EXPECT_EQ(colourAt(90.0f + a), colourFor(multiplier)) << "arrow at " << a << " degrees";
    }
    const Engine::Rect hub = At<Engine::RectTransform>("Win/Wheel/Inside").LaidOutScreenRect();
    for (const char* name : {"X2Left", "X4Left", "X8", "X4Right", "X2Right"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string("Win/Wheel/") + name;
        const Engine::Rect label = At<Engine::RectTransform>(path).LaidOutScreenRect();
        const glm::vec2 offset = label.Center() - centre;
        const float degrees = glm::degrees(std::atan2(offset.y, offset.x));
        // The digit is the label's second character, so this works for one-digit multipliers, and
        // at(1) throws on a shorter text.
        const int shown = At<Engine::Text>(path).text.at(1) - '0';
        const float fromUp = degrees - 90.0f;
        EXPECT_EQ(AdWheelArrow::MultiplierFor(std::sin(glm::radians(fromUp) * 0.5f)), shown);
        EXPECT_EQ(colourAt(degrees), colourFor(shown));
        // A label 40 high must have its centre more than 12 inside the rim and more than 12
        // outside the hub.
        EXPECT_LT(glm::length(offset) + 0.3f * label.size.y, radius);
        EXPECT_GT(glm::length(offset), hub.size.x * 0.5f + 0.3f * label.size.y);
    }
}

TEST_F(ScreensResultTest, TheTitleNamesTheDayJustPlayed) {
    Boot();
    game->DataManager().SetData("currentLevel", 4);
    Raise(GameState::Menu);
    ShowResult(GameState::Win);
    // The win has already moved the stored day from 4 to 5, yet the title must still name day 4.
    // The fail that follows is played on day 5.
    EXPECT_EQ(At<Engine::Text>("Win/Title").GetText(), "DAY 4");
    EXPECT_EQ(game->DataManager().GetData("currentLevel", 0), 5);
    Press("Win/NextButton");
    Press("Upgrade/OkButton");
    ShowResult(GameState::Fail);
    EXPECT_EQ(At<Engine::Text>("Fail/Title").GetText(), "DAY 5");
}

TEST_F(ScreensResultTest, ResultScreensTellWhatTheDayEarnedAgainstItsTarget) {
    Boot();
    const std::string target = AbbreviationUtility::Abbreviate(game->LevelManager().TargetDollar());
    struct Case {
        GameState result;
        const char* line;
        const char* onwards;
        int earned;
        const char* shown;
    };
    // The last case must replace the 395 written by the first, so the line has to be set on each
    // showing. The target is read once, before the loop, and must also hold for the day after the
    // win.
    for (const Case& c : {Case{GameState::Fail, "Fail/Reason", "Fail/RetryButton", 395, "395"},
                          Case{GameState::Win, "Win/Earned", "Win/NextButton", 1500, "1.5K"},
                          Case{GameState::Fail, "Fail/Reason", "Fail/RetryButton", 12, "12"}}) {
        game->LevelManager().SetCurrentEarnedDollar(c.earned);
        ShowResult(c.result);
        EXPECT_EQ(At<Engine::Text>(c.line).GetText(), std::string("Earned $") + c.shown + " of $" + target);
        Press(c.onwards);
        Press("Upgrade/OkButton");
    }
}

class ScreensWalletTest : public ScreensResultTest {
protected:
    // Hides the fixture's Shown(path), which is why visibility checks here spell out
    // ScreensFixture::Shown. stoi stops at the first character that is no digit, so amounts must
    // stay below the shortened form: 1.5K would read as 1.
    int Shown() { return std::stoi(At<Engine::Text>("Win/Wallet/Money/Amount").GetText()); }
    // A day that earned `earned`, paid in, won; steps until the win screen is up.
    void Win(int earned) {
        game->LevelManager().SetCurrentEarnedDollar(earned);
        game->EconomyManager().EarnCurrency(CurrencyType::Money, earned, true);
        Raise(GameState::InGame);
        Raise(GameState::Win);
        // Stops on the first frame with the win screen up, so that the caller sees the count near
        // its start. The ASSERT below leaves just this helper; the calling test goes on.
        for (int frame = 0; frame < 90 && !ScreensFixture::Shown("Win"); ++frame) world->Step(kFrame);
        ASSERT_TRUE(ScreensFixture::Shown("Win"));
    }
};

TEST_F(ScreensWalletTest, TheWinScreenCountsTheDaysPayIntoTheWallet) {
    BootWithMoney(300);
    Win(500);
    // From the wallet before the pay-in, up to what it holds.
    EXPECT_GE(Shown(), 300);
    EXPECT_LE(Shown(), 320);
    // One wallet amount at a time: the bar at the top, already at the new
    // amount, is away while the card counts.
    EXPECT_FALSE(ScreensFixture::Shown("Economy"));
    // The count covers 500 in one second, so an even count would be near 550 here. The extra frame
    // after the second half gives it room to end.
    Seconds(0.5f);
    EXPECT_GT(Shown(), 400);
    EXPECT_LT(Shown(), 800);
    Seconds(0.5f + kFrame);
    EXPECT_EQ(Shown(), 800);
    EXPECT_EQ(At<Engine::Text>("Win/Wallet/Diamond/Amount").GetText(), "0");
    EXPECT_EQ(At<Engine::Image>("Win/Wallet/Money/Icon").sprite, money.currencySprite);

    // After spending in the shop, the next win counts up from the smaller
    // wallet, never down from what the screen showed last time.
    Press("Win/NextButton");
    EXPECT_TRUE(ScreensFixture::Shown("Economy"));  // back for the shop
    // 800 less 700 leaves 100, so the next win's 200 must count from 100 to 300.
    game->EconomyManager().ForegoCurrency(CurrencyType::Money, 700);
    Press("Upgrade/OkButton");
    Win(200);
    EXPECT_GE(Shown(), 100);
    EXPECT_LE(Shown(), 110);
    Seconds(1.0f + kFrame);
    EXPECT_EQ(Shown(), 300);
}

}  // namespace
}  // namespace Tovara
