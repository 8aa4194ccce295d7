#include <gtest/gtest.h>

#include <memory>

#include "Gameplay/Player/PlayerController.h"
#include "Gameplay/Player/PlayerStamina.h"
#include "Gameplay/Tutorial/TutorialBehavior.h"
#include "Managers/DataManager.h"
#include "ScreensFixture.h"
#include "UI/UIs/TermsAndConditionsController.h"
#include "UI/UIs/TutorialUI.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/UrlOpener.h"
#include "engine/ui/Image.h"

namespace Tovara {
namespace {

// ---- Tutorial ----------------------------------------------------------------

class ScreensTutorialTest : public Testing::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        tutorialPlayed = false;
    }
    // A player to pass the input gates; inactive, so it sends nothing itself.
    void AddPlayer() {
        auto& object = world->CreateObject("Player");
        object.SetActive(false);
        auto& stamina = object.AddComponent<PlayerStamina>();
        auto& player = object.AddComponent<PlayerController>();
        player.SetStamina(&stamina);
        stamina.SetCurrent(1000.0f);
        game->LevelManager().SetCurrentPlayer(&player);
        EventManager::OnTap.Subscribe(&taps, [this] { ++taps; });
    }
    // A tap in the middle of the play area, then past the input lockout.
    void PlayTap() {
        world->GetInput().QueueTap({540.0f, 900.0f});
        world->Step(kFrame);
        Seconds(0.5f);
    }
    bool Touchable(int step) {
        return At<Engine::Image>("Tutorial/Step" + std::to_string(step) + "/ContinueArea").raycastTarget;
    }
    void Dismiss(int step) {
        Seconds(TutorialBehavior::kContinueDelay);
        ASSERT_TRUE(Touchable(step));
        Press("Tutorial/Step" + std::to_string(step) + "/ContinueArea");
    }
    TutorialUI& tutorial() { return *ui().tutorialUI; }

    int taps = 0;
};

TEST_F(ScreensTutorialTest, AFreshGameWalksThroughTheStepsSwallowingTapsWhileOneIsUp) {
    Boot();
    AddPlayer();
    ASSERT_TRUE(Shown("Tutorial/Step0"));
    EXPECT_TRUE(Shown("Menu"));
    EXPECT_TRUE(tutorial().tutorialActive);
    EXPECT_TRUE(At<Engine::ClipPlayer>("Tutorial/Step0/Hand").IsPlaying("Tap"));  // the hint plays
    Seconds(1.4f);
    EXPECT_FALSE(Touchable(0));
    Dismiss(0);
    EXPECT_FALSE(Shown("Tutorial/Step0"));
    EXPECT_EQ(game->CurrentState(), GameState::InGame);  // dismissing the first step starts play
    EXPECT_FALSE(tutorial().tutorialActive);
    Seconds(0.5f);  // input comes on

    PlayTap();
    PlayTap();
    EXPECT_FALSE(Shown("Tutorial/Step1"));
    PlayTap();  // the third tap: step 1 asks for 3
    EXPECT_EQ(taps, 3);
    EXPECT_TRUE(Shown("Tutorial/Step1"));
    EXPECT_TRUE(tutorial().tutorialActive);

    PlayTap();  // swallowed: no plate, not counted
    EXPECT_EQ(taps, 3);
    EXPECT_EQ(tutorial().tapCount, 3);

    Dismiss(1);
    EXPECT_EQ(game->CurrentState(), GameState::InGame);
    for (int i = 0; i < 3; ++i) PlayTap();
    EXPECT_EQ(taps, 6);
    ASSERT_TRUE(Shown("Tutorial/Step2"));
    EXPECT_FALSE(game->LevelManager().TutorialPlayed());
    Dismiss(2);
    EXPECT_FALSE(Shown("Tutorial"));
    EXPECT_EQ(game->DataManager().GetData("TutorialPlayed", ""), "YES");

    PlayTap();  // played: taps are no longer counted
    EXPECT_EQ(taps, 7);
    EXPECT_EQ(tutorial().tapCount, 6);

    // Remembered by the next run: no step is shown again.
    Boot();
    EXPECT_FALSE(Shown("Tutorial"));
    Raise(GameState::InGame);
    Raise(GameState::Menu);
    EXPECT_FALSE(Shown("Tutorial"));
}

TEST_F(ScreensTutorialTest, TheFirstCardCoversTheStartAreaAndATapOnACardIsNeverAThrow) {
    Boot();
    AddPlayer();
    ASSERT_TRUE(Shown("Tutorial/Step0"));
    Seconds(0.6f);
    Press("Menu/StartArea");  // under the card, before its continue area opens
    EXPECT_EQ(game->CurrentState(), GameState::Menu);
    Dismiss(0);
    ASSERT_EQ(game->CurrentState(), GameState::InGame);
    Seconds(0.5f);
    for (int i = 0; i < 3; ++i) PlayTap();
    ASSERT_TRUE(Shown("Tutorial/Step1"));
    Seconds(TutorialBehavior::kContinueDelay);
    // Pressed and released within one frame: the card goes, and no plate with it.
    world->GetInput().QueueTap({540.0f, 900.0f});
    world->Step(kFrame);
    EXPECT_FALSE(Shown("Tutorial/Step1"));
    EXPECT_EQ(taps, 3);
    PlayTap();
    EXPECT_EQ(taps, 4);
}

TEST_F(ScreensTutorialTest, AOneStepTutorialStartsPlayAndIsDoneWhenDismissed) {
    Boot();
    tutorial().tutorialBehaviors.resize(1);
    Dismiss(0);
    EXPECT_EQ(game->CurrentState(), GameState::InGame);
    EXPECT_FALSE(Shown("Tutorial"));
    EXPECT_TRUE(game->LevelManager().TutorialPlayed());
}

TEST_F(ScreensTutorialTest, ALevelBuiltAgainStartsTheTutorialOverWithoutTheOldStep) {
    Boot();
    AddPlayer();
    Dismiss(0);
    Seconds(0.5f);
    for (int i = 0; i < 3; ++i) PlayTap();
    ASSERT_TRUE(Shown("Tutorial/Step1"));
    Press("InGame/Top/Restart");  // behind the step's dim, the restart button still takes the touch
    EXPECT_TRUE(Shown("Tutorial/Step0"));
    EXPECT_FALSE(Shown("Tutorial/Step1"));
    EXPECT_EQ(tutorial().currentIndex, 0);
    EXPECT_FALSE(Touchable(0));  // not touchable again until the step has been up for a while
    Dismiss(0);
    EXPECT_EQ(game->CurrentState(), GameState::InGame);
    // The tap total is kept: step 1 comes back at once.
    EXPECT_TRUE(Shown("Tutorial/Step1"));
}

// ---- Terms prompt ------------------------------------------------------------

class RecordingOpener : public Engine::UrlOpener {
public:
    explicit RecordingOpener(std::vector<std::string>& opened) : opened(opened) {}
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& opened;
};

class ScreensTermsTest : public Testing::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        termsAccepted = false;
    }
    void BeforeStartup() override {
        world->GetApplication().SetUrlOpener(std::make_unique<RecordingOpener>(opened));
        if (storedFlag) world->System<Engine::Storage>().Prefs().SetInt("TermsAndPrivacyAccepted", *storedFlag);
        ScreensFixture::BeforeStartup();
    }
    std::vector<std::string> opened;
    std::optional<int> storedFlag;
};

TEST_F(ScreensTermsTest, TheLinksOpenTheirAddressesAndLeaveThePromptUp) {
    Boot();
    ASSERT_TRUE(Shown("Terms"));
    Press("Terms/Panel/TermsButton");
    Press("Terms/Panel/PrivacyButton");
    EXPECT_EQ(opened, std::vector<std::string>{});  // no addresses set: nothing opens
    auto& prompt = At<TermsAndConditionsController>("Terms");
    prompt.TermsUrl = "https://example.com/terms";
    prompt.PrivacyUrl = "https://example.com/privacy";
    Press("Terms/Panel/TermsButton");
    Press("Terms/Panel/PrivacyButton");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/terms", "https://example.com/privacy"}));
    EXPECT_TRUE(Shown("Terms"));
    // The prompt covers the menu: its start area cannot be reached.
    Press("Menu/StartArea");
    EXPECT_EQ(game->CurrentState(), GameState::Menu);
}

TEST_F(ScreensTermsTest, AcceptingHidesThePromptForGood) {
    Boot();
    Press("Terms/Panel/AcceptButton");
    EXPECT_FALSE(Shown("Terms"));
    EXPECT_EQ(game->DataManager().GetData("TermsAndPrivacyAccepted", 0), 1);
    Press("Menu/StartArea");
    EXPECT_EQ(game->CurrentState(), GameState::InGame);
    Boot();
    EXPECT_FALSE(Shown("Terms"));
}

TEST_F(ScreensTermsTest, OnlyAStoredOneCountsAsAccepted) {
    storedFlag = 2;
    Boot();
    EXPECT_TRUE(Shown("Terms"));
}

}  // namespace
}  // namespace Tovara
