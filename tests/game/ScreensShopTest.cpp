/*
 * Checks the currency bar and the upgrade shop by changing money or pressing buttons and then
 * reading the objects on screen. The balance itself changes at once, while the bar takes a second
 * to count towards it. The shop tests boot with a chosen sum, reach the shop through a win or a
 * fail, and most compare a line's price, texts and greyness with what that sum can buy. A purchase
 * runs from the line's button to the upgrade level and the balance, and then back to the lines,
 * which are judged against the money left.
 */
#include <gtest/gtest.h>

#include "Managers/CameraManager.h"
#include "ScreensFixture.h"
#include "UI/UIs/EconomyUI.h"
#include "UI/UIs/InGameUI.h"
#include "UI/UIs/UpgradeUI.h"
#include "Util/EarnAnimation.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tovara {
namespace {

using Engine::HapticPreset;

// ---- Currency bar ------------------------------------------------------------

class ScreensEconomyTest : public Testing::ScreensFixture {
protected:
    const std::string& MoneyText() { return At<Engine::Text>("Economy/Bar/Money/Amount").GetText(); }
};

TEST_F(ScreensEconomyTest, TheSavedBalanceIsShownAtStartUp) {
    BootWithMoney(1500);
    EXPECT_EQ(MoneyText(), "1.5K");
    // The second look, a full count later, shows that the saved balance is simply set at start-up
    // and does not count up from zero.
    Seconds(1.0f);
    EXPECT_EQ(MoneyText(), "1.5K");
    EXPECT_EQ(At<Engine::Text>("Economy/Bar/Diamond/Amount").GetText(), "0");
    EXPECT_EQ(At<Engine::Image>("Economy/Bar/Money/Icon").sprite, money.currencySprite);
    EXPECT_EQ(At<Engine::Image>("Economy/Bar/Diamond/Icon").sprite, diamond.currencySprite);
}

TEST_F(ScreensEconomyTest, EveryChangeCountsFromTheOldToTheNewBalanceInOneSecond) {
    BootWithMoney(1000);
    game->EconomyManager().ForegoCurrency(CurrencyType::Money, 300);
    world->Step(kFrame);
    // Copied into a string of its own, because MoneyText returns a reference to the text on
    // screen, which changes as the count runs.
    const std::string start = MoneyText();
    EXPECT_NE(start, "700");
    Seconds(0.5f);
    const std::string midway = MoneyText();
    EXPECT_NE(midway, start);
    EXPECT_NE(midway, "700");
    Seconds(0.5f);
    EXPECT_EQ(MoneyText(), "700");

    // Two changes within a second: the later count ends later, on the newer balance.
    game->EconomyManager().EarnCurrency(CurrencyType::Money, 200, true);
    Seconds(0.5f);
    game->EconomyManager().EarnCurrency(CurrencyType::Money, 300, true);
    Seconds(1.0f);
    EXPECT_EQ(MoneyText(), "1.2K");
}

TEST_F(ScreensEconomyTest, CoinsFlyWithTheBarsImagesAndSurplusCoinsAreSkipped) {
    Boot();
    Raise(GameState::InGame);
    auto& cameraObject = world->CreateObject("Camera");
    cameraObject.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    game->CameraManager().gameCamera = &cameraObject.AddComponent<Engine::Camera>();
    EconomyUI& bar = *ui().economyUI;
    ASSERT_EQ(bar.floatingImages.size(), 12u);
    for (Engine::Image* coin : bar.floatingImages) EXPECT_FALSE(coin->GetGameObject().ActiveSelf());
    EXPECT_EQ(bar.CurrencyTypesImages.at(CurrencyType::Money), &At<Engine::Image>("Economy/Bar/Money/Icon"));

    auto& spawn = world->CreateObject("Customer");
    bool earned = false;
    EarnAnimation::AnimateEarn(spawn.GetTransform(), ui().canvas, CurrencyType::Money, 100.0f, ui().inGameUI->moneyImage,
                               [&] { earned = true; });  // 16 coins for 12 images
    // The callback has run before a single frame is stepped, so the payment waits neither for the
    // coins to land nor for the four that found no image.
    EXPECT_TRUE(earned);
    int flying = 0;
    for (Engine::Image* coin : bar.floatingImages) flying += coin->GetGameObject().ActiveSelf();
    EXPECT_EQ(flying, 12);
    // Cleared so that the flight alone is recorded: one heavy haptic for each of the 12 coins that
    // flew and none for the skipped ones.
    haptics->Clear();
    Seconds(2.0f);
    for (Engine::Image* coin : bar.floatingImages) EXPECT_FALSE(coin->GetGameObject().ActiveSelf());
    EXPECT_EQ(haptics->Played(), std::vector<HapticPreset>(12, HapticPreset::Heavy));
}

// ---- Upgrade shop ------------------------------------------------------------

class ScreensShopTest : public Testing::ScreensFixture {
protected:
    // Gets to the shop through a win, which moves the game on to day 2 but adds no money, so the
    // sum given at boot is what the shop sees. A failed ASSERT ends this helper alone, not the
    // test that called it.
    void OpenShop() {
        Raise(GameState::InGame);
        Raise(GameState::Win);
        Seconds(1.0f);
        Press("Win/NextButton");
        ASSERT_TRUE(Shown("Upgrade"));
        world->Step(kFrame);
    }
    // Line("ItemLine", "Price") gives "Upgrade/Lines/ItemLine/Price". With an empty part the path
    // names the line itself, which carries the button and the background image.
    static std::string Line(const std::string& line, const std::string& part = "") {
        return "Upgrade/Lines/" + line + (part.empty() ? "" : "/" + part);
    }
    const std::string& TextOf(const std::string& line, const std::string& part) {
        return At<Engine::Text>(Line(line, part)).GetText();
    }
    bool Live(const std::string& line) { return At<Engine::Button>(Line(line)).IsInteractable(); }
    float Grey(const std::string& line, const std::string& part = "") {
        // The -1 is neither the 0 of a live line nor the 1 of a grey one, so an image that lacks
        // this material value cannot pass for either.
        return At<Engine::Image>(Line(line, part)).GetMaterialFloat("_GrayscaleAmount", -1.0f);
    }
};

TEST_F(ScreensShopTest, AFreshShopOffersStepOneOfEachLineAndGreysWhatIsTooDear) {
    BootWithMoney(200);
    OpenShop();
    struct Expect {
        const char* line;
        const char* price;
        bool live;
    };
    // With 200 in hand the lines at 100 and 80 are live and the one at 250 is not. The background,
    // the picture and the arrow are checked separately, since each has a grey amount of its own.
    for (const Expect& e : {Expect{"ItemLine", "$100", true}, Expect{"StaminaLine", "$250", false},
                            Expect{"DishwasherLine", "$80", true}}) {
        SCOPED_TRACE(e.line);
        EXPECT_EQ(TextOf(e.line, "From"), "0");
        EXPECT_EQ(TextOf(e.line, "To"), "1");
        EXPECT_EQ(TextOf(e.line, "Price"), e.price);
        EXPECT_EQ(Live(e.line), e.live);
        for (const char* part : {"", "Picture", "Arrow"}) EXPECT_EQ(Grey(e.line, part), e.live ? 0.0f : 1.0f);
    }
    EXPECT_EQ(TextOf("ItemLine", "Name"), "NEW DISH");
    EXPECT_EQ(At<Engine::Image>(Line("ItemLine", "Picture")).sprite, pizza.icon);  // the step's last menu item

    Press(Line("StaminaLine"));  // grey: nothing happens
    EXPECT_EQ(Money(), 200);
    EXPECT_EQ(game->UpgradeManager().CurrentLevelOfStaminaUpgrade(), 0);
}

TEST_F(ScreensShopTest, APurchaseSpendsRefreshesItsLineAndGreysLinesNoLongerAffordable) {
    BootWithMoney(300);
    OpenShop();
    // 300 covers the dearest line, at 250, so all three start live. Buying the dish leaves 200,
    // which covers 80 but neither 250 nor the next dish step at 1500.
    ASSERT_TRUE(Live("ItemLine") && Live("StaminaLine") && Live("DishwasherLine"));
    haptics->Clear();
    Press(Line("ItemLine"));
    EXPECT_EQ(Money(), 200);
    EXPECT_EQ(game->UpgradeManager().CurrentLevelOfItemUpgrade(), 1);
    EXPECT_EQ(haptics->Played(), std::vector<HapticPreset>{HapticPreset::Heavy});
    EXPECT_EQ(TextOf("ItemLine", "From"), "1");
    EXPECT_EQ(TextOf("ItemLine", "To"), "2");
    EXPECT_EQ(TextOf("ItemLine", "Price"), "$1.5K");
    // The next step opens a new restaurant.
    EXPECT_EQ(TextOf("ItemLine", "Name"), "NEW PLACE!");
    EXPECT_EQ(At<Engine::Image>(Line("ItemLine")).Color(), ui().upgradeUI->ItemButton.environmentChangeUpgradeBgColor);
    EXPECT_EQ(At<Engine::Image>(Line("ItemLine", "Picture")).sprite, "env_city");

    EXPECT_FALSE(Live("ItemLine"));      // 1.5K is out of reach
    EXPECT_FALSE(Live("StaminaLine"));   // 250 is no longer affordable
    EXPECT_TRUE(Live("DishwasherLine"));  // 80 still is
    EXPECT_EQ(Grey("StaminaLine"), 1.0f);
    EXPECT_EQ(Grey("DishwasherLine"), 0.0f);
    EXPECT_NE(At<Engine::Text>("Economy/Bar/Money/Amount").GetText(), "200");  // the bar counts down
    Seconds(1.0f);
    EXPECT_EQ(At<Engine::Text>("Economy/Bar/Money/Amount").GetText(), "200");
}

TEST_F(ScreensShopTest, MoneyExactlyAtThePriceIsEnough) {
    // 80 against a price of 80 pins down the limit: a line is live when the money is at least its
    // price, and a purchase may bring the balance down to zero.
    BootWithMoney(80);
    OpenShop();
    EXPECT_TRUE(Live("DishwasherLine"));
    EXPECT_FALSE(Live("ItemLine"));
    Press(Line("DishwasherLine"));
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(game->UpgradeManager().CurrentLevelOfDishwasherUpgrade(), 1);
}

TEST_F(ScreensShopTest, TheLastStepOfALineShowsMaxAndStaysGrey) {
    // 5000 pays for the single stamina step and both item steps and leaves 3150. With money still
    // in hand, a line that is grey at its maximum is grey for want of a next step, not of funds.
    BootWithMoney(5000);
    OpenShop();
    Press(Line("StaminaLine"));
    EXPECT_EQ(TextOf("StaminaLine", "Price"), "MAX");
    EXPECT_EQ(At<Engine::Text>(Line("StaminaLine", "Price")).Color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(TextOf("StaminaLine", "From"), "");
    EXPECT_EQ(TextOf("StaminaLine", "To"), "");
    EXPECT_FALSE(Shown(Line("StaminaLine", "Arrow")));
    EXPECT_FALSE(Live("StaminaLine"));
    EXPECT_EQ(Grey("StaminaLine"), 1.0f);

    Press(Line("ItemLine"));
    Press(Line("ItemLine"));
    EXPECT_EQ(game->UpgradeManager().CurrentLevelOfItemUpgrade(), 2);
    EXPECT_EQ(TextOf("ItemLine", "Price"), "MAX");
    EXPECT_FALSE(At<Engine::Image>(Line("ItemLine", "Picture")).Enabled());  // no picture at the maximum
    EXPECT_EQ(Money(), 5000 - 250 - 100 - 1500);
    Press(Line("ItemLine"));  // nothing more to buy
    EXPECT_EQ(Money(), 5000 - 250 - 100 - 1500);
}

TEST_F(ScreensShopTest, BuyingANewRestaurantNamesItOnTheNextDaysBanner) {
    BootWithMoney(1000);
    OpenShop();
    Press(Line("ItemLine"));
    // A click on an unaffordable step that opens a restaurant announces nothing.
    ui().upgradeUI->ItemButton_OnClick();
    EXPECT_EQ(game->UpgradeManager().CurrentLevelOfItemUpgrade(), 1);
    EXPECT_FALSE(InGameUI::SHOW_ENVIRONMENT_TEXT_ON_FIRST_START());
    game->EconomyManager().EarnCurrency(CurrencyType::Money, 1000, true);
    // The balance is now 1900. The frame comes before the press so that the line can turn live; a
    // grey button would ignore the press.
    world->Step(kFrame);
    Press(Line("ItemLine"));
    EXPECT_EQ(game->UpgradeManager().CurrentLevelOfItemUpgrade(), 2);
    EXPECT_TRUE(InGameUI::SHOW_ENVIRONMENT_TEXT_ON_FIRST_START());

    states.clear();
    Press("Upgrade/OkButton");
    // One press raises both states, in this order. The win that led to the shop has already moved
    // the day on, so the banner below reads Day 2.
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Menu, GameState::InGame}));
    EXPECT_FALSE(Shown("Upgrade"));
    EXPECT_EQ(game->LevelManager().currentLevel, &diner);
    EXPECT_EQ(At<Engine::Text>("InGame/DayBanner").GetText(), "Day 2");
    EXPECT_EQ(At<Engine::Text>("InGame/DayBanner/EnvironmentLabel").GetText(), "DINER");
}

TEST_F(ScreensShopTest, OkAfterAFailStartsTheSameDayAgain) {
    Boot();
    Raise(GameState::InGame);
    Raise(GameState::Fail);
    Seconds(1.0f);
    // The shop also follows a fail, but a fail leaves the day where it was, so OK leads back to
    // Day 1.
    Press("Fail/RetryButton");
    Press("Upgrade/OkButton");
    EXPECT_EQ(game->CurrentState(), GameState::InGame);
    EXPECT_EQ(At<Engine::Text>("InGame/DayBanner").GetText(), "Day 1");
}

}  // namespace
}  // namespace Tovara
