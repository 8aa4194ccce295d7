#include <gtest/gtest.h>

#include "engine/ui/Image.h"

#include "ScreensFixture.h"
#include "UI/UIs/InGameUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Tovara {
namespace {

class ScreensHudTest : public Testing::ScreensFixture {
protected:
    Engine::Text& Banner() { return At<Engine::Text>("InGame/DayBanner"); }
    Engine::Text& Environment() { return At<Engine::Text>("InGame/DayBanner/EnvironmentLabel"); }
    const std::string& Label() { return At<Engine::Text>("InGame/Top/TargetBar/TargetText").GetText(); }
    float Bar() { return At<Engine::Slider>("InGame/Top/TargetBar").Value(); }
    InGameUI& hud() { return *ui().inGameUI; }
};

TEST_F(ScreensHudTest, TheDayBannerFadesInGrowingAndFadesOutWithoutAnEnvironmentOnAFreshGame) {
    Boot();
    Raise(GameState::InGame);
    EXPECT_EQ(Banner().GetText(), "Day 1");
    EXPECT_EQ(Environment().GetText(), "");
    EXPECT_FLOAT_EQ(Banner().Color().a, 0.0f);
    Seconds(0.5f);
    EXPECT_NEAR(Banner().Color().a, 1.0f, 1e-4f);
    EXPECT_NEAR(Banner().GetTransform().LocalScale().x, 0.75f, 0.03f);
    Seconds(0.5f);
    EXPECT_NEAR(Banner().Color().a, 0.0f, 1e-4f);
    EXPECT_NEAR(Banner().GetTransform().LocalScale().x, 0.75f, 0.03f);  // the scale stays where it ended
}

TEST_F(ScreensHudTest, ANewlyReachedEnvironmentIsNamedInItsColourUntilADayInItEnds) {
    Boot();
    game->UpgradeManager().SetCurrentLevelOfItemUpgrade(2);  // the step that opens the diner
    InGameUI::SetSHOW_ENVIRONMENT_TEXT_ON_FIRST_START(true);
    Raise(GameState::Menu);
    Raise(GameState::InGame);
    EXPECT_EQ(Environment().GetText(), "DINER");
    // Only the colour channels are compared here; alpha belongs to the fade and is checked by
    // itself on the next line.
    EXPECT_EQ(glm::vec3(Environment().Color()), glm::vec3(diner.environmentColor));
    EXPECT_FLOAT_EQ(Environment().Color().a, 0.0f);
    Seconds(0.5f);
    EXPECT_NEAR(Environment().Color().a, 1.0f, 1e-4f);
    Seconds(0.5f);
    EXPECT_NEAR(Environment().Color().a, 0.0f, 1e-4f);

    // A restart is another attempt at that first day: named again.
    Press("InGame/Top/Restart");
    EXPECT_EQ(Environment().GetText(), "DINER");

    // The day's result clears the flag; the next banners name nothing.
    holdDaysOpen = false;
    Raise(GameState::Menu);
    Seconds(2.0f);
    ASSERT_EQ(game->CurrentState(), GameState::Win);  // nobody came: a day of 0 against a target of 0
    EXPECT_FALSE(InGameUI::SHOW_ENVIRONMENT_TEXT_ON_FIRST_START());
    // Held open again before the next day is entered, or that day too could end as 0 against 0.
    holdDaysOpen = true;
    Raise(GameState::Menu);
    Raise(GameState::InGame);
    EXPECT_EQ(Environment().GetText(), "");
}

// The three amounts stand in the argument order of UpdateTargetDollarText. The bar is current
// divided by target, capped at 1: 450 of 1500 gives 0.3.
struct MoneyCase {
    int target, current, previous;
    const char* label;
    float bar;
};

TEST_F(ScreensHudTest, TheMoneyLabelCountsToTheEarningsAndTheBarShowsTheirShareOfTheTarget) {
    // The last row uses the largest 32-bit int as the amount, so adding to it in int arithmetic
    // would overflow.
    const MoneyCase cases[] = {
        {1500, 450, 0, "450/1.5K", 0.3f},
        {1500, 1600, 450, "1.6K/1.5K", 1.0f},  // above the target: a full bar, the real amount
        {1500, 1500, 1200, "1.5K/1.5K", 1.0f},
        {0, 0, 0, "0/0", 1.0f},  // a target of 0 is reached at once
        {2000000000, 2147483647, 0, "2.1B/2B", 1.0f},
    };
    Boot();
    Raise(GameState::InGame);
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(c.label);
        hud().UpdateTargetDollarText(c.target, c.current, c.previous);
        // The bar must have settled by half a second, while the label is read only once the full
        // second of counting is over.
        Seconds(0.5f);
        EXPECT_NEAR(Bar(), c.bar, 1e-5f);
        Seconds(0.5f);
        EXPECT_EQ(Label(), c.label);
    }
}

TEST_F(ScreensHudTest, TheMoneyLabelStartsFromThePreviousAmountAndCountsUpOverASecond) {
    Boot();
    Raise(GameState::InGame);
    hud().UpdateTargetDollarText(1000, 600, 200);
    EXPECT_EQ(Label(), "200/1K");
    Seconds(0.5f);
    // Label() returns a reference, so the text is copied to keep this moment's value. Only the two
    // end values are ruled out below, which leaves the pace of the count free.
    const std::string midway = Label();
    EXPECT_NE(midway, "200/1K");
    EXPECT_NE(midway, "600/1K");
    Seconds(0.5f);
    EXPECT_EQ(Label(), "600/1K");
}

TEST_F(ScreensHudTest, EnteringADayShowsNothingEarnedAgainstTheTarget) {
    Boot();
    Raise(GameState::InGame);
    // Puts a full 900 on the label first, so that the 0 read later can only come from the restart.
    hud().UpdateTargetDollarText(900, 900, 0);
    Seconds(1.0f);
    Press("InGame/Top/Restart");  // a new attempt: counted from 0 again, against this day's target
    Seconds(1.0f);
    EXPECT_EQ(Label(), "0/" + std::to_string(game->LevelManager().TargetDollar()));
}

TEST_F(ScreensHudTest, RemainingCustomersArePlainNumbers) {
    Boot();
    for (int n : {7, 0, 12}) {
        hud().UpdateRemainingCustomers(n);
        EXPECT_EQ(At<Engine::Text>("InGame/Top/Customers/Remaining").GetText(), std::to_string(n));
    }
}

TEST_F(ScreensHudTest, TheRestartButtonRestsForSixSecondsOfGameTime) {
    Boot();
    Raise(GameState::InGame);
    states.clear();
    Press("InGame/Top/Restart");
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Menu, GameState::InGame}));
    EXPECT_FALSE(At<Engine::Button>("InGame/Top/Restart").IsInteractable());
    // The rest shows as a dark sector that winds back over the six seconds.
    Engine::Image& rest = At<Engine::Image>("InGame/Top/Restart/Rest");
    EXPECT_NEAR(rest.FillAmount(), 1.0f, 0.01f);
    Seconds(3.0f);
    EXPECT_NEAR(rest.FillAmount(), 0.5f, 0.02f);
    Press("InGame/Top/Restart");  // too soon: the button takes the touch and does nothing
    EXPECT_EQ(states.size(), 2u);
    Seconds(2.9f);
    EXPECT_FALSE(At<Engine::Button>("InGame/Top/Restart").IsInteractable());
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(rest.FillAmount(), 0.0f);
    Press("InGame/Top/Restart");
    EXPECT_EQ(states.size(), 4u);
}

TEST_F(ScreensHudTest, RestartWorksOnlyWhileTheDayRuns) {
    Boot();
    Raise(GameState::InGame);
    Seconds(1.0f);
    Raise(GameState::Fail);  // the day is over; its result screen comes a second later
    states.clear();
    Seconds(0.5f);
    ASSERT_TRUE(Shown("InGame/Top/Restart"));
    Press("InGame/Top/Restart");
    EXPECT_EQ(states, std::vector<GameState>{});
    EXPECT_EQ(game->CurrentState(), GameState::Fail);
    Seconds(1.0f);
    EXPECT_TRUE(Shown("Fail"));
    EXPECT_FALSE(Shown("InGame"));
}

TEST_F(ScreensHudTest, ANewDayCancelsTheResultScreenOfTheOneItSupersedes) {
    Boot();
    Raise(GameState::InGame);
    Raise(GameState::Win);
    Seconds(0.5f);
    Raise(GameState::Menu);  // a new day is set up and started before the win screen's wait is over
    Raise(GameState::InGame);
    Seconds(2.0f);
    EXPECT_FALSE(Shown("Win"));
    EXPECT_TRUE(Shown("InGame"));
    EXPECT_EQ(game->CurrentState(), GameState::InGame);
}

}  // namespace
}  // namespace Tovara
