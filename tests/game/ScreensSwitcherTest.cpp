/*
 * Checks which screen is up after each state change, and how the buttons lead from one screen to
 * the next. Raising a state swaps the menu, play, win and fail screens, with the last two delayed
 * by a second. The shop stands outside that scheme: the result screens open it without raising a
 * state, and its OK button raises Menu and InGame to return to play.
 */
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "UI/UIs/FailUI.h"
#include "UI/UIs/InGameUI.h"
#include "UI/UIs/MenuUI.h"
#include "UI/UIs/UpgradeUI.h"
#include "UI/UIs/WinUI.h"
#include "engine/ui/Text.h"

namespace Tovara {
namespace {

class ScreensSwitcherTest : public Testing::ScreensFixture {};

// Which of the state screens are up.
struct Visible {
    // Now fills these fields by position, so their order must match its Shown calls. The
    // comparison takes in all four, so a check also fails when a second screen is left up.
    bool menu, inGame, win, fail;
    bool operator==(const Visible&) const = default;
};

class ScreensVisibility : public Testing::ScreensFixture {
protected:
    Visible Now() { return {Shown("Menu"), Shown("InGame"), Shown("Win"), Shown("Fail")}; }
};

TEST_F(ScreensVisibility, EachStateShowsItsScreenAndTheResultScreensComeOneSecondLater) {
    Boot();
    EXPECT_EQ(Now(), (Visible{true, false, false, false}));
    EXPECT_TRUE(Shown("Economy"));  // the wallet stays up in every state but the win screen

    Raise(GameState::InGame);
    EXPECT_EQ(Now(), (Visible{false, true, false, false}));

    Raise(GameState::Win);
    // One second is 60 frames, so 59 frames are about 0.983 seconds and the next one completes the
    // delay.
    Steps(59);  // just under a second: the day's end is still on screen
    EXPECT_EQ(Now(), (Visible{false, true, false, false}));
    Steps(1);
    EXPECT_EQ(Now(), (Visible{false, false, true, false}));
    EXPECT_FALSE(Shown("Economy"));  // the win card shows the wallet itself

    Raise(GameState::Menu);
    Raise(GameState::InGame);
    Raise(GameState::Fail);
    Seconds(1.0f);
    EXPECT_EQ(Now(), (Visible{false, false, false, true}));
}

TEST_F(ScreensSwitcherTest, StateScreensAreTheFourResultAndPlayScreensInOrder) {
    Boot();
    const std::vector<UIBase*> expected{ui().menuUI, ui().inGameUI, ui().winUI, ui().failUI};
    // Comparing whole vectors fixes the order and rules out a fifth entry: the wallet bar, the
    // shop and the tutorial are held beside this list.
    EXPECT_EQ(ui().stateUis, expected);
    EXPECT_EQ(ui().menuUI->state, GameState::Menu);
    EXPECT_EQ(ui().inGameUI->state, GameState::InGame);
    EXPECT_EQ(ui().winUI->state, GameState::Win);
    EXPECT_EQ(ui().failUI->state, GameState::Fail);
    EXPECT_NE(ui().canvas, nullptr);
    EXPECT_NE(ui().economyUI, nullptr);
    EXPECT_NE(ui().upgradeUI, nullptr);
    EXPECT_NE(ui().tutorialUI, nullptr);
}

TEST_F(ScreensSwitcherTest, MenuThenInGameInOneCallEndsOnThePlayScreenWithTheBannerPlaying) {
    Boot();
    Raise(GameState::InGame);
    Seconds(1.0f);
    // Cleared once play has begun, so that the restart press alone is recorded.
    states.clear();
    Press("InGame/Top/Restart");
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Menu, GameState::InGame}));
    EXPECT_FALSE(Shown("Menu"));
    EXPECT_TRUE(Shown("InGame"));
    EXPECT_EQ(game->CurrentState(), GameState::InGame);
    EXPECT_EQ(game->PreviousState(), GameState::Menu);
    auto& banner = At<Engine::Text>("InGame/DayBanner");
    EXPECT_EQ(banner.GetText(), "Day 1");
    // Taken right after the restart: the rise that follows shows the banner starting again, not
    // one left over from the first start.
    const float alphaAtStart = banner.Color().a;
    Seconds(0.25f);
    EXPECT_GT(banner.Color().a, alphaAtStart);  // fading in
}

TEST_F(ScreensSwitcherTest, ASwitchHidesAScreenShownOutsideItsStateAndShowsItsOwnAgain) {
    Boot();
    ui().inGameUI->OnShow();  // shown directly, out of turn
    // The game is already in Menu, so this raises the current state again. The switch must still
    // run and put the stray play screen away.
    Raise(GameState::Menu);
    EXPECT_FALSE(Shown("InGame"));
    EXPECT_TRUE(Shown("Menu"));
}

TEST_F(ScreensSwitcherTest, TheResultScreensLeadToTheShopAndItsOkStartsTheNextDay) {
    Boot();
    Raise(GameState::InGame);
    Raise(GameState::Win);
    Seconds(1.0f);
    ASSERT_TRUE(Shown("Win/NextButton"));
    Press("Win/NextButton");
    EXPECT_FALSE(Shown("Win"));
    EXPECT_TRUE(Shown("Upgrade"));
    // The shop has no state of its own, so the game stays in Win until OK is pressed. The same
    // holds after a fail.
    EXPECT_EQ(game->CurrentState(), GameState::Win);
    Press("Upgrade/OkButton");
    EXPECT_FALSE(Shown("Upgrade"));
    EXPECT_TRUE(Shown("InGame"));
    EXPECT_EQ(game->CurrentState(), GameState::InGame);
    EXPECT_EQ(At<Engine::Text>("InGame/DayBanner").GetText(), "Day 2");

    Raise(GameState::Fail);
    Seconds(1.0f);
    ASSERT_TRUE(Shown("Fail/RetryButton"));
    states.clear();
    Press("Fail/RetryButton");
    EXPECT_EQ(states, std::vector<GameState>{});
    EXPECT_TRUE(Shown("Upgrade"));
    EXPECT_FALSE(Shown("Fail"));
    EXPECT_EQ(game->CurrentState(), GameState::Fail);
}

}  // namespace
}  // namespace Tovara
