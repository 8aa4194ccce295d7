// Stamina: charging throws, regeneration, the bar and the warning.
#include "FloatingTextTemplate.h"
#include "Managers/CameraManager.h"
#include "Managers/DynamicText.h"
#include "ServingFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Image.h"

namespace Tovara {
namespace {

// Checks what a throw costs, how stamina grows back, how the two bars follow it and when a refused
// tap shows a warning. SetUp fixes the cost at 10 and hangs both bars on the player. Tests of
// refusal go through Play and ScreenTap, so the tap passes the input manager, while tests of
// charging and of the trailing bar use the fixture's Tap. Most expected numbers come from the
// regeneration rate multiplied by the frame time.
class ServingStaminaTest : public Testing::ServingFixture {
protected:
    // Warning texts are pooled copies, and ShownTexts finds them by this prefab ID.
    void AddTemplates() override {
        AddTemplate("FloatingText", DynamicText::PrefabID, 2, Testing::BuildFloatingText);
    }

    // Idle copies stay in the pool's list, so a text counts as shown only while its object is
    // active.
    std::vector<DynamicText*> ShownTexts() const {
        std::vector<DynamicText*> shown;
        for (OPrefabInfo* copy : game->PoolManager().Copies())
            if (copy->prefabID == DynamicText::PrefabID && copy->GetGameObject().ActiveSelf())
                shown.push_back(copy->GetComponent<DynamicText>());
        return shown;
    }

    void SetUp() override {
        // The base has to run first because it provides the world and the game that the lines
        // below build on.
        ServingFixture::SetUp();
        MakePlayer();
        playerStamina->reduceStaminaOnThrow = 10.0f;
        real = &world->CreateObject("RealBar", &player->GetTransform()).AddComponent<Engine::Image>();
        reduce = &world->CreateObject("ReduceBar", &player->GetTransform()).AddComponent<Engine::Image>();
        playerStamina->realIndicator = real;
        playerStamina->reduceIndicator = reduce;
    }

    // Play with input on, a day of `orders` orders of which `seated` are in the restaurant.
    void Play(int orders, int seated) {
        // All the orders point to the same itemA record, so only their number matters here.
        std::vector<const Item*> items(static_cast<std::size_t>(orders), &itemA);
        StartDay({MakeCustomer(items)}, seated);
        EventManager::OnGameStateChanged.Raise(GameState::InGame);
        // Input opens some time after the state change, so a tap queued straight away could be
        // lost.
        Seconds(0.5f);
        ASSERT_TRUE(input().InputAllowed());
    }
    // A tap on the screen, through the input manager, and its frame.
    void ScreenTap() {
        // A queued tap is handled during the next step, so the step belongs to the tap. It also
        // regenerates stamina for one frame.
        world->GetInput().QueueTap({540.0f, 900.0f});
        world->Step(kFrame);
    }

    Engine::Image* real = nullptr;
    Engine::Image* reduce = nullptr;
};

TEST_F(ServingStaminaTest, ATapWithoutEnoughStaminaIsRefusedUntilRegenerationCoversTheCost) {
    SetStaminaStep(100, 3.0f);
    Play(5, 5);
    playerStamina->SetCurrent(9.5f);
    ScreenTap();
    EXPECT_EQ(player->sendCount, 0);
    EXPECT_EQ(playerStamina->Warnings(), 1);
    int frames = 0;
    // The cap of 60 frames ends the loop should regeneration fail; the exact count below then
    // reports it.
    while (playerStamina->Current() < 10.0f && frames < 60) {
        world->Step(kFrame);
        ++frames;
    }
    // At 60 frames a second each frame adds 3 / 60 = 0.05, so the missing 0.5 takes ten frames.
    // The refused tap's frame was the first, which leaves nine.
    EXPECT_EQ(frames, 9);  // 0.5 at 3 per second, after the refused frame's own share
    const float before = playerStamina->Current();
    ScreenTap();
    EXPECT_EQ(player->sendCount, 1);
    // The frame that throws also regenerates: about 10 - 10 + 0.05 remains.
    EXPECT_NEAR(playerStamina->Current(), before - 10.0f + 3.0f * kFrame, 1e-4f);
}

TEST_F(ServingStaminaTest, StaminaStaysBetweenZeroAndTheStepsMaximum) {
    // At 100 per second the missing 5 points take 0.05 s, so a full second pushes hard against the
    // maximum.
    SetStaminaStep(100, 100.0f);
    playerStamina->SetCurrent(95.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(playerStamina->Current(), 100.0f);
    SetStaminaStep(60, 0.0f);  // a purchase does not raise it, a lower limit caps it
    world->Step(kFrame);
    EXPECT_FLOAT_EQ(playerStamina->Current(), 60.0f);
    // Regeneration is zero here, so the value can reach 0 only by being clamped.
    playerStamina->SetCurrent(-5.0f);
    world->Step(kFrame);
    EXPECT_FLOAT_EQ(playerStamina->Current(), 0.0f);
    EXPECT_FLOAT_EQ(playerStamina->MaxStamina(), 60.0f);
}

struct ChargeCase {
    const char* name;
    int orders;
    // Caps the plates that may be sent, independently of how many orders exist.
    int seated;
    // The stamina the throw is expected to take: the full cost of 10, or nothing.
    float charged;
};

class ServingChargeTest : public ServingStaminaTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(ServingChargeTest, AThrowIsChargedOnlyWhenAnotherThrowRemainsPossible) {
    const ChargeCase& c = GetParam();
    StartDay({MakeCustomer(std::vector<const Item*>(static_cast<std::size_t>(c.orders), &itemA))}, c.seated);
    playerStamina->SetCurrent(50.0f);
    Tap();
    // Stamina is read with no step in between, so regeneration cannot blur the charge.
    EXPECT_EQ(player->sendCount, 1);
    EXPECT_FLOAT_EQ(playerStamina->Current(), 50.0f - c.charged);
}

// With 3 orders and 3 seated, one throw leaves two possible, so 50 drops to 40. With 1 order
// nothing is left to throw, and with 1 seated the count has reached its cap, so in both cases 50
// stays.
INSTANTIATE_TEST_SUITE_P(Throws, ServingChargeTest,
                         ::testing::Values(ChargeCase{"Ordinary", 3, 3, 10.0f},
                                           ChargeCase{"LastOrderOfThePass", 1, 5, 0.0f},
                                           ChargeCase{"ReachesTheSeatedOrders", 3, 1, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TrailCase {
    const char* name;
    // Fill of the trailing bar before the throw, while the real bar is full.
    float reduceFill;
    float shownAfterSpend;
};

class ServingTrailTest : public ServingStaminaTest, public ::testing::WithParamInterface<TrailCase> {};

TEST_P(ServingTrailTest, TheTrailingBarRestartsFromTheRealBarOnlyWhenItLagsMoreThanAFifth) {
    const TrailCase& c = GetParam();
    StartDay({MakeCustomer({&itemA, &itemA, &itemA})}, 3);
    playerStamina->SetCurrent(100.0f);
    real->SetFillAmount(1.0f);
    // At 0.7 the bar lags by 0.3, more than 0.2, and jumps to 1.0. At 0.95 it lags by 0.05 and
    // stays.
    reduce->SetFillAmount(c.reduceFill);
    Tap();
    EXPECT_FLOAT_EQ(reduce->FillAmount(), c.shownAfterSpend);
    world->Step(kFrame);
    EXPECT_TRUE(reduce->Enabled());
    EXPECT_FLOAT_EQ(reduce->FillAmount(), c.shownAfterSpend);  // drains after a quarter second
    Seconds(0.5f);
    // The throw leaves 90 of 100, so both bars head for 0.9. The real bar arrives first, and the
    // trailing one is switched off once it has caught up.
    EXPECT_NEAR(real->FillAmount(), 0.9f, 1e-5f);
    EXPECT_GT(reduce->FillAmount(), 0.9f);
    Seconds(0.8f);
    EXPECT_NEAR(reduce->FillAmount(), 0.9f, 1e-5f);
    EXPECT_FALSE(reduce->Enabled());
    EXPECT_FALSE(playerStamina->updatingRealIndicator);
}

INSTANTIATE_TEST_SUITE_P(Bars, ServingTrailTest,
                         ::testing::Values(TrailCase{"Lagging", 0.7f, 1.0f}, TrailCase{"Close", 0.95f, 0.95f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServingStaminaTest, TheRealBarFollowsTheStaminaBetweenSpends) {
    SetStaminaStep(100, 0.0f);
    playerStamina->SetCurrent(50.0f);
    real->SetFillAmount(1.0f);
    world->Step(kFrame);
    // Each frame closes a share of 4 x kFrame of the gap: at 60 frames a second the fill goes from
    // 1 to about 0.967. The steps shrink with the gap, hence the wider tolerance after 3 s.
    EXPECT_NEAR(real->FillAmount(), 1.0f + (0.5f - 1.0f) * 4.0f * kFrame, 1e-5f);
    Seconds(3.0f);
    EXPECT_NEAR(real->FillAmount(), 0.5f, 1e-3f);
}

TEST_F(ServingStaminaTest, RefusedTapsWarnAtMostOncePerHalfSecond) {
    SetStaminaStep(100, 0.0f);
    Play(5, 5);
    playerStamina->SetCurrent(0.0f);
    ScreenTap();
    ASSERT_EQ(ShownTexts().size(), 1u);
    const Engine::Text3D& label = *ShownTexts()[0]->textLabel;
    EXPECT_EQ(label.text, "LOW STAMINA");
    EXPECT_FLOAT_EQ(label.fontSize, 6.0f);
    EXPECT_EQ(glm::vec3(label.color), glm::vec3(1.0f, 0.0f, 0.0f));
    // 3 above the player, risen by at most one frame of its climb.
    EXPECT_NEAR(ShownTexts()[0]->GetTransform().Position().y, player->GetTransform().Position().y + 3.0f, 0.1f);
    // Nine more refused taps take nine frames, about 0.15 s, and stay inside the half second
    // opened by the first warning.
    for (int i = 0; i < 9; ++i) ScreenTap();
    EXPECT_EQ(playerStamina->Warnings(), 1);
    EXPECT_EQ(ShownTexts().size(), 1u);
    // Now more than 0.5 s have passed since the first warning, so the next refusal may warn again.
    Seconds(0.4f);
    ScreenTap();
    EXPECT_EQ(playerStamina->Warnings(), 2);
    EXPECT_EQ(player->sendCount, 0);
}

TEST_F(ServingStaminaTest, TheWarningTextIsTurnedToBeReadFromTheGameCamera) {
    Engine::GameObject& cameraObject = world->CreateObject("GameCamera");
    cameraObject.GetTransform().SetPosition({0.0f, 20.0f, -15.0f});
    game->CameraManager().gameCamera = &cameraObject.AddComponent<Engine::Camera>();
    player->GetTransform().SetPosition({3.0f, 0.0f, 2.0f});
    playerStamina->Warn();
    ASSERT_EQ(ShownTexts().size(), 1u);
    const Engine::Transform& text = ShownTexts()[0]->GetTransform();
    // The text stands 3 above the player at (3, 3, 2). The line of sight runs from the camera to
    // that point, and a dot product of 1 means the text faces exactly along it.
    const glm::vec3 sight = glm::normalize(glm::vec3(3.0f, 3.0f, 2.0f) - glm::vec3(0.0f, 20.0f, -15.0f));
    EXPECT_NEAR(glm::dot(text.Forward(), sight), 1.0f, 1e-4f);  // a text reads looking along its forward
}

TEST_F(ServingStaminaTest, AWarningHeldBackWhenTheDayEndsDoesNotSilenceTheNextDay) {
    SetStaminaStep(100, 0.0f);
    playerStamina->Warn();
    player->GetGameObject().SetActive(false);  // the level is cleared within the half second
    player->GetGameObject().SetActive(true);
    // Twice the half second, so a second warning is due unless the interrupted wait still blocks
    // it. The counter runs on across the two days, hence 2.
    Seconds(1.0f);
    playerStamina->Warn();
    EXPECT_EQ(playerStamina->Warnings(), 2);
}

}  // namespace
}  // namespace Tovara
