/*
 * Tests which taps count as throws. A queued tap is taken up in the next World step and raises
 * OnTap only if input is on, the lockout from the last tap is over, no interface element lies
 * under it, the tutorial lets it through and the player has enough stamina. The fixture meets the
 * tutorial and stamina conditions beforehand; the tests then break a condition and count the
 * raises in taps.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "Gameplay/Player/PlayerController.h"
#include "Gameplay/Player/PlayerStamina.h"
#include "UI/UIs/TutorialUI.h"
#include "Managers/InputManager.h"
#include "Managers/LevelManager.h"
#include "Managers/UIManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tovara {
namespace {

// A player with stamina and a tutorial screen standing in for the day's.
class InputManagerTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        // Kept inactive: the gates only read the player's stamina, and an
        // inactive stamina neither regenerates nor clamps to an upgrade step.
        auto& playerObject = world->CreateObject("Player");
        playerObject.SetActive(false);
        stamina = &playerObject.AddComponent<PlayerStamina>();
        player = &playerObject.AddComponent<PlayerController>();
        player->SetStamina(stamina);
        stamina->SetCurrent(100.0f);
        game->LevelManager().SetCurrentPlayer(player);
        game->LevelManager().SetTutorialPlayed(true);
        tutorial = &world->CreateObject("Tutorial").AddComponent<TutorialUI>();
        game->UIManager().tutorialUI = tutorial;
        int owner = 0;
        EventManager::OnTap.Subscribe(&owner, [this] { ++taps; });
    }

    // Call this before taps that should count. A failed ASSERT leaves only this helper, and the
    // calling test goes on with the failure recorded.
    void EnterPlay() {
        EventManager::OnGameStateChanged.Raise(GameState::InGame);
        Steps(30);  // input comes on after 0.5 s
        ASSERT_TRUE(input().InputAllowed());
    }

    // Queues a tap away from any interface element and runs its frame.
    void TapFrame() {
        world->GetInput().QueueTap({540.0f, 900.0f});
        world->Step(kFrame);
    }

    InputManager& input() { return game->InputManager(); }

    PlayerController* player = nullptr;
    PlayerStamina* stamina = nullptr;
    TutorialUI* tutorial = nullptr;
    int taps = 0;
};

TEST_F(InputManagerTest, InputComesOnHalfASecondIntoPlayAndIsOffElsewhere) {
    EXPECT_FALSE(input().InputAllowed());
    EventManager::OnGameStateChanged.Raise(GameState::InGame);
    Steps(29);
    EXPECT_FALSE(input().InputAllowed());
    TapFrame();  // the 30th frame: the enable runs after this frame's Update
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(input().InputAllowed());
    for (GameState s : {GameState::Win, GameState::Fail, GameState::Menu}) {
        EventManager::OnGameStateChanged.Raise(GameState::InGame);
        // 40 frames are past the 30 that the enable takes, so input is on before the next state is
        // raised and the false below shows that this state turned it off.
        Steps(40);
        EventManager::OnGameStateChanged.Raise(s);
        EXPECT_FALSE(input().InputAllowed()) << ToString(s);
    }
}

TEST_F(InputManagerTest, TwoQuickEntriesIntoPlayStillEndWithInputOn) {
    EventManager::OnGameStateChanged.Raise(GameState::InGame);
    Steps(10);
    EventManager::OnGameStateChanged.Raise(GameState::Menu);  // restart right after play began
    EventManager::OnGameStateChanged.Raise(GameState::InGame);
    // This is 10 + 25 = 35 frames after the first entry but only 25 after the second; a delay left
    // over from the first would have turned input on by now.
    Steps(25);
    EXPECT_FALSE(input().InputAllowed());  // the first entry's delay does not count
    Steps(5);
    EXPECT_TRUE(input().InputAllowed());
    Steps(120);
    EXPECT_TRUE(input().InputAllowed());
    input().ToggleInput();
    EXPECT_FALSE(input().InputAllowed());
}

TEST_F(InputManagerTest, TheLockoutAcceptsTheNextTapInThe24thFrameAfterATap) {
    EnterPlay();
    TapFrame();
    ASSERT_EQ(taps, 1);
    EXPECT_TRUE(input().Tapped());
    int framesAfter = 0;
    while (taps == 1 && framesAfter < 100) {
        // A tap is queued in every frame, so refused taps do not restart the lockout; 24 frames at
        // 60 a second are 0.4 s. The bound of 100 ends the loop if no tap is accepted.
        TapFrame();
        ++framesAfter;
    }
    EXPECT_EQ(framesAfter, 24);
}

TEST_F(InputManagerTest, HoldingThePointerGivesOneTap) {
    EnterPlay();
    world->GetInput().QueuePointerDown({540.0f, 900.0f});
    // The pointer is not released. 60 frames outlast the 24-frame lockout, so a hold read as
    // repeated taps would raise the count above 1.
    Steps(60);
    EXPECT_EQ(taps, 1);
}

TEST_F(InputManagerTest, TheTutorialSwallowsTapsWhileShowingAndCountsThemOtherwise) {
    game->LevelManager().SetTutorialPlayed(false);
    EnterPlay();
    tutorial->tutorialActive = true;
    TapFrame();
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(tutorial->tapCount, 0);
    EXPECT_FALSE(input().Tapped());
    tutorial->tutorialActive = false;
    TapFrame();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(tutorial->tapCount, 1);
}

TEST_F(InputManagerTest, TooLittleStaminaWarnsAndStartsNoLockout) {
    EnterPlay();
    // Half a point below the cost of a throw is refused, while the cost itself must pass. The
    // refused tap starts no lockout, so the next frame's tap can count.
    stamina->SetCurrent(stamina->reduceStaminaOnThrow - 0.5f);
    TapFrame();
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(stamina->Warnings(), 1);
    EXPECT_FALSE(input().Tapped());
    stamina->SetCurrent(stamina->reduceStaminaOnThrow);  // exactly enough
    TapFrame();
    EXPECT_EQ(taps, 1);
}

TEST_F(InputManagerTest, ATapOnAnInterfaceElementIsNoThrow) {
    EnterPlay();
    auto& canvasObject = world->CreateObject("Canvas");
    canvasObject.AddComponent<Engine::Canvas>();
    auto& buttonObject = world->CreateObject("RestartButton", &canvasObject.GetTransform());
    auto& rect = buttonObject.AddComponent<Engine::RectTransform>();
    rect.sizeDelta = {200.0f, 200.0f};
    rect.SetAnchoredPosition({0.0f, 500.0f});  // above the middle of the screen
    buttonObject.AddComponent<Engine::Image>();
    // The element's offset of 500 above a middle at y 960 gives 1460; TapFrame's 900 is far below
    // the 200-unit square.
    world->GetInput().QueueTap({540.0f, 1460.0f});
    world->Step(kFrame);
    EXPECT_EQ(taps, 0);
    TapFrame();  // beside the element
    EXPECT_EQ(taps, 1);
}

TEST_F(InputManagerTest, TapsOutsidePlayAreIgnored) {
    // Boot leaves the game in Menu and EnterPlay is not called, so input has not been turned on.
    TapFrame();
    EXPECT_EQ(taps, 0);
}

}  // namespace
}  // namespace Tovara
