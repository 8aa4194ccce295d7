// Eating strictly in arrival order, the dance, the payment into the day's
// earnings, the single departure of a visit, and the coin flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "CustomersFixture.h"
#include "Gameplay/Item/ItemBehavior.h"
#include "Managers/AudioManager.h"
#include "Managers/CameraManager.h"
#include "UI/UIs/EconomyUI.h"
#include "Gameplay/Plate/PlateBehavior.h"
#include "Util/EarnAnimation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/render/Camera.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/Services.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace Tovara {
namespace {

using Keys = Constants::AnimationKeys::Customer;

// Each test drives the fixture's customers frame by frame and hands them plates directly, so the
// exact moment of a bite is chosen by the test and not by a plate's ride along the path.
class CustomersPaymentTest : public Testing::CustomersFixture {
protected:
    // A plate carrying `item` with a pooled food on it, as a plate riding the path.
    PlateBehavior& Plate(const Item* item) {
        // The food comes out of the pool and is parented to the plate before it becomes the
        // plate's item behaviour. A test can then follow that same food from the plate to the
        // customer's hand.
        auto& plate = world->CreateObject("Plate").AddComponent<PlateBehavior>();
        plate.SetCurrentItem(item);
        OPrefabInfo* food = Pool().GetFromPool(kFoodID);
        food->GetTransform().SetParent(&plate.GetTransform(), false);
        plate.SetCurrentItemBehavior(food->GetComponent<ItemBehavior>());
        return plate;
    }
    // Offers a fresh plate of `item` to `customer`; whether it was eaten.
    bool Offer(CustomerBehavior& customer, const Item* item) {
        // A refusal shows only in IsEaten staying false, so each call makes a new plate; one eaten
        // earlier would report true whatever the customer did.
        PlateBehavior& plate = Plate(item);
        customer.EatIfOrderExists(plate.CurrentItem(), plate);
        return plate.IsEaten();
    }
    // The pay texts out of the pool.
    std::vector<DynamicText*> PayTexts() { return world->FindObjectsOfType<DynamicText>(); }
    // The ASSERT here ends only this helper, not the test that called it. Callers therefore check
    // the seated customers' indices again before relying on them.
    void SeatBoth() {
        ASSERT_TRUE(StepUntil([&] { return Seated().size() == 2; }));
        Steps(Seconds(1.7f));  // a walker is servable 1.6 s after sitting down
    }
};

// The two customers want the same item, so only their place in the line can explain why one plate
// is eaten and another refused.
TEST_F(CustomersPaymentTest, OnlyTheEarliestSeatedCustomerEats) {
    seats = 2;
    waitAfterStart = 0.0f;
    BootCustomers();
    StartDay({Make({itemA}), Make({itemA})});
    Play();
    SeatBoth();
    CustomerBehavior& first = *Seated()[0];
    CustomerBehavior& second = *Seated()[1];
    ASSERT_EQ(first.Index(), 0);
    ASSERT_EQ(second.Index(), 1);

    EXPECT_FALSE(Offer(second, itemA));  // passes customer 1 untouched
    // The refused plate must leave the order list as it was; otherwise the last offer to this
    // customer would find nothing left to serve.
    EXPECT_EQ(second.orderItems.size(), 1u);
    EXPECT_FALSE(Offer(first, itemB));  // an item it did not order
    EXPECT_TRUE(Offer(first, itemA));
    EXPECT_FALSE(Offer(first, itemA));  // no longer seated
    // Customer 0 still holds the line until it leaves the list a second later.
    Steps(Seconds(1) - 2);
    EXPECT_FALSE(Offer(second, itemA));
    // The two waits bracket the one-second mark: the first stops two frames short of it, the
    // second ends one frame past it. A line released too early or too late fails one of the two
    // checks.
    Steps(3);
    EXPECT_EQ(Seated().size(), 1u);
    EXPECT_TRUE(Offer(second, itemA));
}

// Two of itemA at 10 each and one itemB at 25 make the 45 expected below. The bites are half a
// second apart, and the later waits are counted from the third one.
TEST_F(CustomersPaymentTest, ACustomerEatsEveryOrderDancesAndPaysTheSumOfItsItems) {
    seats = 1;
    BootCustomers();
    const int wallet = Economy().Amount(CurrencyType::Money);
    StartDay({Make({itemA, itemA, itemB})});
    Play();
    CustomerBehavior& c = *Seated().at(0);
    SitPoint& seat = *Seats()[0];
    // Counted while the customer is out of the pool, so its return at the end must make the count
    // exactly one higher.
    const std::size_t idleBodies = Pool().IdleCount(CustomerManager::BehaviorPrefabID);
    Engine::GameObject& label = seat.orderImages[0]->GetTransform().GetChild(0)->GetGameObject();
    ASSERT_EQ(label.GetComponent<Engine::Text3D>()->text, "2");

    // This plate is made without Offer because the test still needs it after the bite, to see that
    // its food has moved to the eating hand.
    PlateBehavior& firstPlate = Plate(itemA);
    c.EatIfOrderExists(itemA, firstPlate);
    EXPECT_TRUE(firstPlate.IsEaten());
    EXPECT_EQ(State(c), Keys::Eat);
    EXPECT_EQ(firstPlate.CurrentItemBehavior()->GetTransform().Parent(), c.EatHand());
    EXPECT_FALSE(label.ActiveSelf());  // one A left: no number
    Steps(Seconds(0.5f));
    EXPECT_TRUE(Offer(c, itemB));
    Steps(Seconds(0.5f));
    EXPECT_TRUE(Offer(c, itemA));

    // The last bite: out of play at once, still holding its seat and its place in the list.
    EXPECT_FALSE(c.IsSitting());
    EXPECT_FALSE(Shown(seat));
    EXPECT_EQ(Seated().size(), 1u);
    EXPECT_TRUE(seat.isFull);
    // Read after the last bite, so any further drop in the next second would mean that patience
    // still runs while the customer finishes eating.
    const float before = c.currentDuration;
    Steps(Seconds(1) - 2);
    EXPECT_FLOAT_EQ(c.currentDuration, before);  // patience stopped
    EXPECT_TRUE(seat.isFull);
    Steps(3);
    EXPECT_FALSE(seat.isFull);
    EXPECT_TRUE(Seated().empty());
    EXPECT_EQ(State(c), Keys::HipHopDancing);
    EXPECT_EQ(Levels().CurrentEarnedDollar(), 0);

    // Together with the waits above, this stops two frames short of 1.6 s after the last bite: one
    // second of eating, then 0.6 s of dancing. The three frames further down cross that mark, and
    // the money must arrive within them.
    Steps(Seconds(0.6f) - 3);
    EXPECT_EQ(Levels().CurrentEarnedDollar(), 0);
    EXPECT_TRUE(PayTexts().empty());
    // The position is taken before the payment because the customer starts walking away as it
    // pays, and the text has to be compared with where it stood.
    const glm::vec3 paidAt = c.GetTransform().Position();
    Steps(3);
    EXPECT_EQ(Levels().CurrentEarnedDollar(), 45);
    // The target text counts up as the coins start.
    EXPECT_TRUE(world->System<Engine::TweenManager>().IsTweening(Screen().targetDollarText));
    ASSERT_EQ(PayTexts().size(), 1u);
    DynamicText& text = *PayTexts()[0];
    EXPECT_EQ(text.textLabel->text, "+$45");
    EXPECT_FLOAT_EQ(text.textLabel->fontSize, 13.0f);
    EXPECT_EQ(glm::vec3(text.textLabel->color), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(text.GetTransform().Position().y, paidAt.y + 2.5f, 0.2f);  // just above the seated customer
    EXPECT_EQ(State(c), Keys::Walking);
    EXPECT_EQ(Economy().Amount(CurrencyType::Money), wallet);  // the wallet grows only when the day ends

    ASSERT_TRUE(StepUntil([&] { return !c.GetGameObject().ActiveSelf(); }, Seconds(3)));
    EXPECT_EQ(Pool().IdleCount(CustomerManager::BehaviorPrefabID), idleBodies + 1);
}

// Two timers overlap here: the two seconds before an angry departure and the one second of eating.
// Served after 0.2 s, the customer finishes at about 1.2 s, before the angry deadline; after 1.0 s
// both fall due at about the same time; after 1.95 s it finishes at about 2.95 s, past the
// deadline. In each case it must leave once and pay once.
TEST_F(CustomersPaymentTest, ACustomerServedDuringTheLastTwoSecondsLeavesOnceAndPays) {
    seats = 1;
    BootCustomers();
    // This customer is never seated by the manager. Only its address matters, as a mark that shows
    // whether the seat is still held by whoever took it.
    auto& newcomer = world->CreateObject("Newcomer").AddComponent<CustomerBehavior>();
    for (float servedAfter : {0.2f, 1.0f, 1.95f}) {
        playerController->maxSend = 0;
        StartDay({Make({itemA})});
        Play();
        CustomerBehavior& c = *Seated().at(0);
        SitPoint& seat = *Seats()[0];
        const std::size_t idleBodies = Pool().IdleCount(CustomerManager::BehaviorPrefabID);
        const std::size_t idleLeaveEffects = Pool().IdleCount(CustomerBehavior::kLeaveEffectID);
        // Half a frame of patience is less than one step takes away, so the value must stop at
        // zero and not go below it.
        c.currentDuration = kFrame / 2;  // runs out in the next frame
        Steps(1);
        ASSERT_FLOAT_EQ(c.currentDuration, 0.0f);
        Steps(Seconds(servedAfter));
        ASSERT_TRUE(Offer(c, itemA)) << servedAfter;

        // Whoever takes the seat after it is freed keeps it.
        ASSERT_TRUE(StepUntil([&] { return !seat.isFull; }, Seconds(2)));
        // The seat is taken by hand as soon as it is free. A second departure of the old customer
        // would empty it again, and the checks after the long wait would find the newcomer gone.
        seat.isFull = true;
        seat.sitting = &newcomer;
        ASSERT_TRUE(StepUntil([&] { return !c.GetGameObject().ActiveSelf(); }, Seconds(4))) << servedAfter;
        Steps(Seconds(2.5f));
        EXPECT_TRUE(seat.isFull) << servedAfter;
        EXPECT_EQ(seat.sitting, &newcomer) << servedAfter;
        // A double payment would give 20. The same 10 is expected in each round, so the earnings
        // must start from zero with each StartDay.
        EXPECT_EQ(Levels().CurrentEarnedDollar(), 10) << servedAfter;
        EXPECT_EQ(Pool().IdleCount(CustomerManager::BehaviorPrefabID), idleBodies + 1) << servedAfter;
        EXPECT_EQ(Pool().IdleCount(CustomerBehavior::kLeaveEffectID), idleLeaveEffects) << servedAfter;  // never left angry
        // The newcomer never leaves by itself, so the seat has to be freed here or the next
        // round's customer would have nowhere to sit.
        seat.Empty();
    }
}

TEST_F(CustomersPaymentTest, ACustomerThatRunsOutOfPatienceLeavesWithoutPayingForWhatItAte) {
    seats = 1;
    BootCustomers();
    StartDay({Make({itemA, itemB})});
    Play();
    CustomerBehavior& c = *Seated().at(0);
    ASSERT_TRUE(Offer(c, itemA));
    // This is shorter than a frame of about 0.0167 s, so patience ends on the next step. The
    // customer then stays seated for two more seconds, which the limit of three seconds covers.
    c.currentDuration = 0.01f;
    ASSERT_TRUE(StepUntil([&] { return !c.IsSitting(); }, Seconds(3)));
    EXPECT_TRUE(Seated().empty());
    EXPECT_FALSE(Offer(c, itemB));  // gone: no more plates
    ASSERT_TRUE(StepUntil([&] { return !c.GetGameObject().ActiveSelf(); }, Seconds(3)));
    // A payment normally comes 1.6 s after the last bite, so two further seconds would bring out
    // one that was merely late.
    Steps(Seconds(2));
    EXPECT_EQ(Levels().CurrentEarnedDollar(), 0);
    EXPECT_TRUE(PayTexts().empty());
}

TEST_F(CustomersPaymentTest, TheDaysEarningsStopAtTheLargestAmount) {
    seats = 1;
    BootCustomers();
    StartDay({Make({itemB})});
    Play();
    // Set once the day is running. Adding the 25 for itemB to INT_MAX - 5 would overflow an int,
    // so the sum has to stop at INT_MAX.
    Levels().SetCurrentEarnedDollar(INT_MAX - 5);
    ASSERT_TRUE(Offer(*Seated().at(0), itemB));
    Steps(Seconds(1.7f));
    EXPECT_EQ(Levels().CurrentEarnedDollar(), INT_MAX);
}

TEST(EarnAnimationTest, OneCoinForEverySixWholeUnitsAndAtLeastOne) {
    struct Case {
        float amount;
        int coins;
    };
    // The division drops the remainder: 45 / 6 gives 7 and 100 / 6 gives 16, while 0 and -3 are
    // raised to one coin. 3e9 does not fit an int, so the amount is capped at INT_MAX before it is
    // divided; dividing first would give 500000000.
    for (const Case& k : {Case{5, 1}, Case{12, 2}, Case{100, 16}, Case{45, 7}, Case{0, 1}, Case{6.9f, 1},
                          Case{11.99f, 1}, Case{-3, 1}, Case{3e9f, INT_MAX / 6}})
        EXPECT_EQ(EarnAnimation::CoinCount(k.amount), k.coins) << k.amount;
}

// The coin flight with a camera, a screen canvas, a money icon and a few coin images.
class EarnFlightTest : public Testing::GameFixture {
protected:
    // Boot calls this after the managers exist and before the first frame, so the recorders are in
    // place from start-up on. The audio manager is given the address of the sounds member, which
    // outlives the world because TearDown resets the world first.
    void BeforeStartup() override {
        haptics = &world->System<Engine::Services>().InstallHaptics<Engine::RecordingHaptics>();
        mixer = &world->System<Engine::AudioSystem>().InstallMixer<Engine::RecordingMixer>();
        sounds.audios = {{std::make_shared<const Engine::AudioClip>(Engine::AudioClip::Silence("coin", 0.1f)),
                          "MoneyEarn", SoundType::Sfx}};
        game->AudioManager().sounds = &sounds;
    }
    // With a constant scale factor of 2, one canvas unit covers two pixels. The coin images start
    // inactive, which is what marks them as free for a flight, and the money image has an unusual
    // size so that a coin copying it can be recognised.
    void Build(int images) {
        camera = &world->CreateObject("Camera").AddComponent<Engine::Camera>();
        Engine::GameObject& root = world->CreateObject("Canvas");
        canvas = &root.AddComponent<Engine::Canvas>();
        canvas->scaleMode = Engine::CanvasScaleMode::ConstantPixelSize;
        canvas->constantScaleFactor = 2.0f;
        money = &world->CreateObject("Money", &root.GetTransform()).AddComponent<Engine::Image>();
        money->GetRectTransform().sizeDelta = glm::vec2(40.0f, 30.0f);
        money->GetRectTransform().SetAnchoredPosition(glm::vec2(200.0f, 400.0f));
        icon = &world->CreateObject("BarIcon", &root.GetTransform()).AddComponent<Engine::Image>();
        icon->sprite = "coin";
        for (int i = 0; i < images; ++i) {
            auto& image = world->CreateObject("Coin", &root.GetTransform()).AddComponent<Engine::Image>();
            image.GetGameObject().SetActive(false);
            coinImages.push_back(&image);
        }
        spawn = &world->CreateObject("Spawn").GetTransform();
        spawn->SetPosition(glm::vec3(0.0f, 0.0f, 10.0f));  // straight ahead: the middle of the screen
    }
    // The callback writes through a reference to the caller's flag, so that flag must live for as
    // long as the callback may run.
    void Fly(float amount, Engine::Image* willGo, bool& completed) {
        EarnAnimation::Fly(*world, camera, *spawn, canvas, {coinImages, icon}, amount, willGo,
                           [&completed] { completed = true; });
    }
    // Counts active images, so one that a test switched on by hand is included although no flight
    // moves it.
    int Flying() const {
        int n = 0;
        for (Engine::Image* image : coinImages) n += image->GetGameObject().ActiveSelf();
        return n;
    }
    // Counts every sound the mixer has played, not just the coin's, so tests compare it with a
    // count taken before the flight.
    std::size_t SoundsPlayed() const { return mixer->Plays().size(); }
    std::size_t Heavy() const {
        return static_cast<std::size_t>(
            std::count(haptics->Played().begin(), haptics->Played().end(), Engine::HapticPreset::Heavy));
    }

    Tovara::Sounds sounds;
    Engine::RecordingHaptics* haptics = nullptr;
    Engine::RecordingMixer* mixer = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::Image* money = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Transform* spawn = nullptr;
    std::vector<Engine::Image*> coinImages;
};

TEST_F(EarnFlightTest, CoinsStartScatteredAroundThePointAndLandOnTheIconOneAfterAnother) {
    Boot();
    Build(4);
    Steps(1);  // lays out the canvas
    const std::size_t soundsBefore = SoundsPlayed();
    bool completed = false;
    Fly(12.0f, money, completed);
    EXPECT_TRUE(completed);  // at once, as the flights begin
    ASSERT_EQ(Flying(), 2);
    for (int i = 0; i < 2; ++i) {
        Engine::Image& coin = *coinImages[static_cast<std::size_t>(i)];
        EXPECT_EQ(coin.sprite, "coin");
        EXPECT_EQ(coin.GetRectTransform().sizeDelta, glm::vec2(40.0f, 30.0f));
        const glm::vec2 at = coin.GetRectTransform().AnchoredPosition();
        for (float v : {at.x, at.y}) {
            EXPECT_GE(v, -50.0f / 2.0f - 1e-3f);  // canvas units: pixels over the scale factor
            EXPECT_LE(v, 49.0f / 2.0f + 1e-3f);
        }
    }
    // The second coin is due at 1.05 s, or 63 frames. After 61 frames only the first has landed,
    // and after the four below both have.
    Steps(61);  // one second: the first coin lands
    EXPECT_EQ(Flying(), 1);
    EXPECT_EQ(Heavy(), 1u);
    EXPECT_EQ(SoundsPlayed(), soundsBefore);
    Steps(4);  // the second, 0.05 s later, plays the sound
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(Heavy(), 2u);
    EXPECT_EQ(SoundsPlayed(), soundsBefore + 1);
    Steps(30);
    EXPECT_EQ(money->GetTransform().LocalScale(), glm::vec3(1.0f));  // the punch ends where it began
}

// Of the 16 coins wanted only two can fly, since one of the three images is already active. The
// sound must come from the last coin that really flew, because the sixteenth never starts.
TEST_F(EarnFlightTest, CoinsWithoutAFreeImageAreSkippedAndTheDefaultTargetIsTheBarIcon) {
    Boot();
    Build(3);
    Steps(1);
    coinImages[1]->GetGameObject().SetActive(true);  // still flying from an earlier payment
    const std::size_t soundsBefore = SoundsPlayed();
    bool completed = false;
    Fly(100.0f, nullptr, completed);  // 16 coins wanted
    EXPECT_TRUE(completed);
    EXPECT_EQ(Flying(), 3);
    Engine::TweenManager& tweens = world->System<Engine::TweenManager>();
    EXPECT_TRUE(tweens.IsTweening(&coinImages[0]->GetTransform()));
    EXPECT_FALSE(tweens.IsTweening(&coinImages[1]->GetTransform()));
    Steps(70);
    EXPECT_EQ(Flying(), 1);  // the image taken before is left alone
    EXPECT_EQ(Heavy(), 2u);
    EXPECT_EQ(SoundsPlayed(), soundsBefore + 1);  // the last coin that flew plays it
    EXPECT_NEAR(coinImages[0]->GetTransform().Position().x, icon->GetTransform().Position().x, 1e-3f);
}

// AnimateEarn is given neither camera nor coins, so the bar and the game camera must be set in
// their managers before the call. The null target makes the bar's own money icon the place to
// land.
TEST_F(EarnFlightTest, ThePaymentFlightTakesItsCoinsAndIconFromTheCurrencyBar) {
    Boot();
    Build(2);
    auto& bar = world->CreateObject("EconomyUI").AddComponent<EconomyUI>();
    bar.floatingImages = coinImages;
    bar.CurrencyTypesImages[CurrencyType::Money] = icon;
    game->UIManager().economyUI = &bar;
    game->CameraManager().gameCamera = camera;
    Steps(1);
    bool completed = false;
    EarnAnimation::AnimateEarn(*spawn, canvas, CurrencyType::Money, 5.0f, nullptr, [&completed] { completed = true; });
    EXPECT_TRUE(completed);
    ASSERT_EQ(Flying(), 1);
    EXPECT_EQ(coinImages[0]->sprite, "coin");
    Steps(61);
    EXPECT_EQ(Flying(), 0);
    EXPECT_NEAR(coinImages[0]->GetTransform().Position().y, icon->GetTransform().Position().y, 1e-3f);
}

}  // namespace
}  // namespace Tovara
