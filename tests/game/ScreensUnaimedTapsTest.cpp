// Taps meant for the field never press the buttons of a screen that comes up
// under them: a player still tapping when a day ends neither skips the
// result screen unseen nor buys anything in the shop.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/ui/RectTransform.h"

namespace Tovara {
namespace {

class ScreensUnaimedTapsTest : public Testing::ScreensFixture {
protected:
    glm::vec2 CentreOf(const std::string& path) { return At<Engine::RectTransform>(path).ScreenCenter(); }
    // A tap at the point every frame for the given time, as a player tapping fast.
    void TapEveryFrame(glm::vec2 at, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            world->GetInput().QueueTap(at);
            world->Step(kFrame);
        }
    }
};

TEST_F(ScreensUnaimedTapsTest, TappingOnThroughTheDaysEndNeitherSkipsTheWinScreenNorBuys) {
    BootWithMoney(1000);
    Raise(GameState::InGame);
    Seconds(1.0f);
    Raise(GameState::Win);
    // Tapping where NEXT will be: through the second before the win screen
    // and its first moment on screen.
    TapEveryFrame(CentreOf("Win/NextButton"), 1.35f);
    EXPECT_TRUE(Shown("Win"));
    EXPECT_FALSE(Shown("Upgrade"));

    Seconds(0.1f);
    Press("Win/NextButton");  // aimed, once the screen is up
    ASSERT_TRUE(Shown("Upgrade"));
    // The same fast tapping, now where the shop's first line lies.
    TapEveryFrame(CentreOf("Upgrade/Lines/ItemLine"), 0.35f);
    EXPECT_EQ(Money(), 1000);
    EXPECT_EQ(game->UpgradeManager().CurrentLevelOfItemUpgrade(), 0);
    Press("Upgrade/Lines/ItemLine");
    EXPECT_EQ(Money(), 900);
}

TEST_F(ScreensUnaimedTapsTest, APressHeldAcrossTheDaysEndIsNotAPressOfTheResultScreen) {
    BootWithMoney(1000);
    Raise(GameState::InGame);
    const glm::vec2 next = CentreOf("Win/NextButton");
    world->GetInput().QueuePointerDown(next);  // on the field (this fixture has no player to throw)
    world->Step(kFrame);
    Raise(GameState::Win);
    Seconds(3.0f);  // held: the win screen comes up under the finger
    ASSERT_TRUE(Shown("Win"));
    world->GetInput().QueuePointerUp(next);
    world->Step(kFrame);
    EXPECT_TRUE(Shown("Win"));
    EXPECT_FALSE(Shown("Upgrade"));
}

}  // namespace
}  // namespace Tovara
