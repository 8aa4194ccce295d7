/*
 * Checks one balance in three places: the amount the economy manager holds, the integer stored
 * under its save key, and the number the currency bar was last told. The fixture registers two
 * currency assets and, in the hook that runs before start-up, creates the bar and writes the
 * starting amounts, so the boot loads them like an earlier session's save. Amounts and assets
 * therefore have to be set before the boot; afterwards the tests earn, spend and compare the
 * three.
 */
#include <gtest/gtest.h>

#include <climits>

#include "LevelsFixture.h"
#include "Managers/DataManager.h"
#include "Managers/UIManager.h"
#include "UI/UIs/EconomyUI.h"

namespace Tovara {
namespace {

using Testing::LevelsFixture;

class EconomyTest : public LevelsFixture {
protected:
    void SetUp() override {
        LevelsFixture::SetUp();
        // Diamond has to stay the last asset: the test about a missing asset drops it with
        // pop_back.
        currencyAssets.push_back(Currency{CurrencyType::Money, "coin"});
        currencyAssets.push_back(Currency{CurrencyType::Diamond, "gem"});
    }
    // Boots with these saved amounts.
    void BootWith(int money, int diamonds) {
        savedMoney = money;
        savedDiamonds = diamonds;
        BootLevels();
    }
    void BeforeLevelsStartup() override {
        bar = &world->CreateObject("Bar").AddComponent<EconomyUI>();
        game->UIManager().economyUI = bar;
        if (savedMoney) game->DataManager().SetData("MoneyAmount", *savedMoney);
        if (savedDiamonds) game->DataManager().SetData("DiamondAmount", *savedDiamonds);
    }
    // The odd default marks a missing key, so a balance that was never written cannot pass for a
    // real 0.
    int Saved(const char* key) { return game->DataManager().GetData(key, -12345); }

    // Left empty by a plain BootLevels, so the key stays absent; a saved 0 still counts as set and
    // is written.
    std::optional<int> savedMoney, savedDiamonds;
    EconomyUI* bar = nullptr;
};

TEST_F(EconomyTest, AFreshInstallHoldsNothingOfEitherCurrency) {
    BootLevels();
    EXPECT_EQ(Economy().CurrencyAmounts().size(), 2u);
    EXPECT_EQ(Economy().Amount(CurrencyType::Money), 0);
    EXPECT_EQ(Economy().Amount(CurrencyType::Diamond), 0);
}

TEST_F(EconomyTest, SavedAmountsAreLoadedPerCurrencyAndShown) {
    BootWith(40, 7);
    EXPECT_EQ(Economy().Amount(CurrencyType::Money), 40);
    EXPECT_EQ(Economy().Amount(CurrencyType::Diamond), 7);
    EXPECT_EQ(bar->Shown(CurrencyType::Money), 40);
    EXPECT_EQ(bar->Shown(CurrencyType::Diamond), 7);
}

TEST_F(EconomyTest, EarningAddsAndSavesWithOrWithoutADisplayUpdate) {
    BootWith(40, 0);
    Economy().EarnCurrency(CurrencyType::Money, 150, true);
    EXPECT_EQ(Economy().Amount(CurrencyType::Money), 190);
    EXPECT_EQ(Saved("MoneyAmount"), 190);
    EXPECT_EQ(bar->Shown(CurrencyType::Money), 190);
    Economy().EarnCurrency(CurrencyType::Diamond, 3, false);
    EXPECT_EQ(Saved("DiamondAmount"), 3);
    EXPECT_EQ(bar->Shown(CurrencyType::Diamond), 0);  // told only on its next refresh
    Economy().EarnCurrency(CurrencyType::Money, 0, true);
    EXPECT_EQ(Saved("MoneyAmount"), 190);
}

// When affordable, left is held minus price (80 - 50 = 30); otherwise it is held unchanged (99
// against 100 stays 99).
struct SpendCase {
    int held;
    int price;
    bool affordable;
    int left;
};

class EconomySpendTest : public EconomyTest, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(EconomySpendTest, SpendingTakesTheWholePriceOrNothing) {
    const SpendCase c = GetParam();
    BootWith(c.held, 0);
    EXPECT_EQ(Economy().CheckForCurrency(CurrencyType::Money, c.price), c.affordable);
    // Called even after the check said no: the refusal has to come from ForegoCurrency itself, not
    // from its caller.
    Economy().ForegoCurrency(CurrencyType::Money, c.price);
    EXPECT_EQ(Economy().Amount(CurrencyType::Money), c.left);
    EXPECT_EQ(bar->Shown(CurrencyType::Money), c.left);
    EXPECT_EQ(Saved("MoneyAmount"), c.left);
}

// 100 against 100 and 0 against 0 pin down that holding exactly the price is enough.
INSTANTIATE_TEST_SUITE_P(Prices, EconomySpendTest,
                         ::testing::Values(SpendCase{100, 100, true, 0}, SpendCase{99, 100, false, 99},
                                           SpendCase{80, 50, true, 30}, SpendCase{0, 0, true, 0},
                                           SpendCase{INT_MAX, 1, true, INT_MAX - 1}));

TEST_F(EconomyTest, ACurrencyWithoutAnAssetIsStillKeptAndSaved) {
    currencyAssets.pop_back();  // no diamond asset
    BootWith(0, 9);
    // The amounts list has one entry, for money, yet the saved 9 diamonds still pass the check
    // below and grow to 10.
    EXPECT_EQ(Economy().CurrencyAmounts().size(), 1u);
    EXPECT_TRUE(Economy().CheckForCurrency(CurrencyType::Diamond, 9));
    Economy().EarnCurrency(CurrencyType::Diamond, 1, true);
    EXPECT_EQ(Economy().Amount(CurrencyType::Diamond), 10);
    EXPECT_EQ(Saved("DiamondAmount"), 10);
}

TEST_F(EconomyTest, AmountsStopAtTheLimitInsteadOfWrapping) {
    BootWith(INT_MAX - 5, 0);
    // INT_MAX - 5 + 100 does not fit in an int, so the sum is held at INT_MAX.
    Economy().EarnCurrency(CurrencyType::Money, 100, true);
    EXPECT_EQ(Economy().Amount(CurrencyType::Money), INT_MAX);
    EXPECT_EQ(Saved("MoneyAmount"), INT_MAX);
    Economy().ForegoCurrency(CurrencyType::Money, INT_MIN);  // a negative price earns, and still saturates
    EXPECT_EQ(Economy().Amount(CurrencyType::Money), INT_MAX);
    EXPECT_EQ(EconomyManager::SaturatingAdd(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(EconomyManager::SaturatingAdd(-3, 5), 2);
}

}  // namespace
}  // namespace Tovara
