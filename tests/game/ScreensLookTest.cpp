// How the real screens sit on the screen: what a player sees must not pile up
// (the wallet over the HUD, the settings switch over the wallet), hints must
// point where they were placed, shadows must follow their texts, and the
// settings panel must uncover its switches only as it unfolds.
#include <gtest/gtest.h>

#include <glm/common.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ScreensFixture.h"
#include "Managers/DataManager.h"
#include "UI/TextShadow.h"
#include "UI/UIs/InGameUI.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tovara {
namespace {

struct ScreenSize {
    int width, height;
};

// Portrait phones from short to tall, and a squarer tablet.
constexpr ScreenSize kSizes[] = {{540, 960}, {1080, 1920}, {720, 1280}, {1080, 2400}, {1200, 1600}};

class ScreensLookTest : public Testing::ScreensFixture {
protected:
    Engine::Rect Box(const std::string& path) { return At<Engine::RectTransform>(path).ScreenRect(); }

    static bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
        return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
    }

    // The bounds of a group of elements that belong together (an icon on the end of its bar).
    Engine::Rect Bounds(const std::vector<std::string>& group) {
        Engine::Rect all = Box(group.front());
        for (const std::string& path : group) {
            const Engine::Rect r = Box(path);
            const glm::vec2 lo = glm::min(all.min, r.min), hi = glm::max(all.Max(), r.Max());
            all = Engine::Rect{lo, hi - lo};
        }
        return all;
    }

    // Every pair of groups is apart, and each lies on the screen.
    void ExpectApartAndOnScreen(const std::vector<std::vector<std::string>>& groups, const ScreenSize& size) {
        const std::string at = " at " + std::to_string(size.width) + "x" + std::to_string(size.height);
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const Engine::Rect a = Bounds(groups[i]);
            EXPECT_GE(a.min.x, 0.0f) << groups[i].front() << at;
            EXPECT_GE(a.min.y, 0.0f) << groups[i].front() << at;
            EXPECT_LE(a.Max().x, static_cast<float>(size.width)) << groups[i].front() << at;
            EXPECT_LE(a.Max().y, static_cast<float>(size.height)) << groups[i].front() << at;
            for (std::size_t j = i + 1; j < groups.size(); ++j)
                EXPECT_FALSE(Overlap(a, Bounds(groups[j]))) << groups[i].front() << " overlaps " << groups[j].front() << at;
        }
    }

    void UseScreen(const ScreenSize& size) {
        world->GetScreen().width = size.width;
        world->GetScreen().height = size.height;
    }
};

const std::vector<std::string> kWallet = {"Economy/Bar/Money", "Economy/Bar/Diamond"};

TEST_F(ScreensLookTest, TheHudAndTheWalletKeepApartOnEveryScreen) {
    Boot();
    Raise(GameState::InGame);
    for (const ScreenSize& size : kSizes) {
        UseScreen(size);
        ExpectApartAndOnScreen({{"InGame/Top/Restart"},
                                {"InGame/Top/TargetBar", "InGame/Top/MoneyIcon"},
                                {"InGame/Top/Customers"},
                                {kWallet[0]},
                                {kWallet[1]}},
                               size);
    }
}

TEST_F(ScreensLookTest, TheSettingsSwitchAndItsOpenPanelKeepClearOfTheWallet) {
    Boot();
    Press("Menu/SettingsButton");
    Seconds(0.6f);  // fully open
    for (const ScreenSize& size : kSizes) {
        UseScreen(size);
        ExpectApartAndOnScreen({{"Menu/SettingsButton"}, {"Menu/Settings"}, {kWallet[0]}, {kWallet[1]}}, size);
        // The panel hangs under its switch.
        const Engine::Rect button = Box("Menu/SettingsButton"), panel = Box("Menu/Settings");
        EXPECT_LE(panel.Max().y, button.min.y);
        EXPECT_LT(panel.min.x, button.Center().x);
        EXPECT_GT(panel.Max().x, button.Center().x);
    }
}

TEST_F(ScreensLookTest, ResultAndShopTitlesKeepClearOfTheWallet) {
    Boot();
    for (const ScreenSize& size : kSizes) {
        UseScreen(size);
        for (const char* title : {"Win/Title", "Fail/Title", "Upgrade/Title"})
            for (const std::string& wallet : kWallet)
                EXPECT_FALSE(Overlap(Box(title), Box(wallet)))
                    << title << " overlaps " << wallet << " at " << size.width << "x" << size.height;
    }
}

// The hint hands bob around the spot they were placed at, whatever their clip moves.
TEST_F(ScreensLookTest, TutorialHandsStayAtTheirSpotsWhileTheirHintsPlay) {
    tutorialPlayed = false;
    Boot();
    for (int step = 0; step < 3; ++step) {
        const std::string hand = "Tutorial/Step" + std::to_string(step) + "/Hand";
        Object("Tutorial/Step" + std::to_string(step)).SetActive(true);
        At<Engine::ClipPlayer>(hand).Play(step == 2 ? "Point" : "Tap");
        const glm::vec2 spot = Box(hand).Center();
        const float reach = 0.5f * Box(hand).size.y;  // the picture may bob, but within its own height
        for (int frame = 0; frame < 90; ++frame) {
            world->Step(kFrame);
            const glm::vec2 at = Box(hand + "/Picture").Center();
            EXPECT_NEAR(at.x, spot.x, reach) << hand << " frame " << frame;
            EXPECT_NEAR(at.y, spot.y, reach) << hand << " frame " << frame;
        }
    }
    // The hint about the target points up at the target bar, just under it.
    const Engine::Rect hand = Box("Tutorial/Step2/Hand/Picture"), bar = Box("InGame/Top/TargetBar");
    EXPECT_GT(hand.Center().x, bar.min.x);
    EXPECT_LT(hand.Center().x, bar.Max().x);
    EXPECT_LT(hand.Max().y, bar.min.y);
    EXPECT_GT(hand.Max().y, bar.min.y - 0.5f * hand.size.y);
}

TEST_F(ScreensLookTest, TheMenuNamesTheDayAboutToBePlayed) {
    Boot();
    world->Step(kFrame);
    EXPECT_EQ(At<Engine::Text>("Menu/Day").GetText(), "DAY 1");
    game->DataManager().SetData("currentLevel", 4);
    Raise(GameState::Menu);
    world->Step(kFrame);
    EXPECT_EQ(At<Engine::Text>("Menu/Day").GetText(), "DAY 4");
    EXPECT_EQ(At<Engine::Text>("Menu/DayShadow").GetText(), "DAY 4");
    Raise(GameState::InGame);
    Raise(GameState::Win);  // the day counter moves on
    Seconds(1.5f);
    Raise(GameState::Menu);
    world->Step(kFrame);
    EXPECT_EQ(At<Engine::Text>("Menu/Day").GetText(), "DAY 5");
}

TEST_F(ScreensLookTest, TheCallToPlayBreathesOnTheMenu) {
    Boot();
    ASSERT_TRUE(Shown("Menu/TapToPlay"));
    float low = 10.0f, high = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        world->Step(kFrame);
        const float s = At<Engine::RectTransform>("Menu/TapToPlay").GetTransform().LocalScale().x;
        low = std::min(low, s);
        high = std::max(high, s);
    }
    EXPECT_NEAR(low, 1.0f, 0.01f);
    EXPECT_GT(high, 1.04f);
    EXPECT_LT(high, 1.1f);  // a breath, not a jump
}

TEST_F(ScreensLookTest, TheBannerShadowFollowsTheBannerThroughItsFade) {
    Boot();
    const Engine::Text& banner = At<Engine::Text>("InGame/DayBanner");
    const Engine::Text& shadow = At<Engine::Text>("InGame/DayBannerShadow");
    Raise(GameState::InGame);
    bool sawBoth = false;
    for (int frame = 0; frame < 70; ++frame) {
        world->Step(kFrame);
        EXPECT_EQ(shadow.GetText(), banner.GetText());
        EXPECT_EQ(shadow.GetTransform().LocalScale(), banner.GetTransform().LocalScale());
        // The shadow is as opaque as its text lets it, and lies below it.
        EXPECT_NEAR(shadow.Color().a, At<TextShadow>("InGame/DayBannerShadow").color.a * banner.Color().a, 1e-5f);
        const glm::vec2 lift = Box("InGame/DayBanner").Center() - Box("InGame/DayBannerShadow").Center();
        EXPECT_NEAR(lift.x, 0.0f, 0.01f);
        if (banner.Color().a > 0.5f) {
            EXPECT_GT(lift.y, 0.0f);
            sawBoth = true;
        }
    }
    EXPECT_TRUE(sawBoth);
    EXPECT_NEAR(shadow.Color().a, 0.0f, 1e-5f);  // gone with the banner

    // A new day's words reach the shadow too.
    ui().inGameUI->UpdateCurrentDayText(12);
    world->Step(kFrame);
    EXPECT_EQ(shadow.GetText(), "Day 12");
    // And a hidden text takes its shadow with it.
    Object("InGame/DayBanner").SetActive(false);
    world->Step(kFrame);
    EXPECT_EQ(shadow.Color().a, 0.0f);
}

TEST_F(ScreensLookTest, TheBannerRibbonsComeAndGoWithTheirLines) {
    Boot();
    const Engine::Text& banner = At<Engine::Text>("InGame/DayBanner");
    const Engine::Text& label = At<Engine::Text>("InGame/DayBanner/EnvironmentLabel");
    const Engine::Image& dayRibbon = At<Engine::Image>("InGame/BannerRibbon");
    const Engine::Image& placeRibbon = At<Engine::Image>("InGame/EnvironmentRibbon");
    // Read before the ribbons first follow: the opacity they were authored with.
    const float full = At<Engine::Image>("InGame/BannerRibbon").Color().a;
    struct Day {
        bool newPlace;
    };
    for (const Day day : {Day{false}, Day{true}}) {
        InGameUI::SetSHOW_ENVIRONMENT_TEXT_ON_FIRST_START(day.newPlace);
        Raise(GameState::Menu);
        Raise(GameState::InGame);
        ASSERT_EQ(label.GetText().empty(), !day.newPlace);
        float most = 0.0f;
        for (int frame = 0; frame < 70; ++frame) {
            world->Step(kFrame);
            EXPECT_EQ(dayRibbon.GetTransform().LocalScale(), banner.GetTransform().LocalScale());
            EXPECT_EQ(placeRibbon.GetTransform().LocalScale(), banner.GetTransform().LocalScale());
            EXPECT_NEAR(dayRibbon.Color().a, full * banner.Color().a, 1e-5f);
            if (day.newPlace) EXPECT_NEAR(placeRibbon.Color().a, full * label.Color().a, 1e-5f);
            else EXPECT_EQ(placeRibbon.Color().a, 0.0f) << "no restaurant named, no ribbon for it";
            most = std::max(most, dayRibbon.Color().a);
        }
        EXPECT_NEAR(most, full, 0.05f);
        EXPECT_NEAR(dayRibbon.Color().a, 0.0f, 1e-5f);
        EXPECT_NEAR(placeRibbon.Color().a, 0.0f, 1e-5f);
    }
}

TEST_F(ScreensLookTest, TheSettingsPanelUncoversItsSwitchesAsItUnfolds) {
    Boot();
    const std::vector<std::string> switches = {"Menu/Settings/Mask/Vibration", "Menu/Settings/Mask/Music",
                                               "Menu/Settings/Mask/Sfx", "Menu/Settings/Mask/Close"};
    const auto drawn = [&](const std::string& path) { return At<Engine::Image>(path).IsActiveAndEnabled(); };
    Press("Menu/SettingsButton");  // unfolds from the top over half a second
    for (const std::string& s : switches) EXPECT_FALSE(drawn(s)) << s;

    // Part way, the top switch is out and the bottom one still hidden.
    bool sawPart = false;
    for (int frame = 0; frame < 30 && !sawPart; ++frame) {
        world->Step(kFrame);
        sawPart = drawn(switches.front()) && !drawn(switches.back());
    }
    EXPECT_TRUE(sawPart);
    Seconds(0.6f);
    for (const std::string& s : switches) EXPECT_TRUE(drawn(s)) << s;

    Press("Menu/SettingsButton");  // folds at once
    for (const std::string& s : switches) EXPECT_FALSE(drawn(s)) << s;
    // Folded, a touch where a switch was reaches the start area under it.
    Press("Menu/Settings/Mask/Music");
    EXPECT_EQ(game->CurrentState(), GameState::InGame);
}

}  // namespace
}  // namespace Tovara
