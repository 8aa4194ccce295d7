/*
 * Checks how the item, stamina and dishwasher upgrade lines find their current step, sell the next
 * one, cope with bad saved levels and report faulty content. SetUp builds a small set of steps,
 * tests queue keys in saved, and BeforeLevelsStartup puts those keys into the store while
 * BootLevels starts the game. A key queued after BootLevels therefore comes too late. The checks
 * then go through Upgrades and compare money, stored levels and step addresses.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "LevelsFixture.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "Managers/DataManager.h"

namespace Tovara {
namespace {

using Testing::LevelsFixture;

class UpgradeTest : public LevelsFixture {
protected:
    void SetUp() override {
        LevelsFixture::SetUp();
        currencyAssets.push_back(Currency{CurrencyType::Money, "coin"});
        AddTemplate(20, 1);
        AddTemplate(21, 1);
        // Later AddItem calls must not move earlier items, because soup is used again after pie
        // has been added and the menus take these addresses.
        const Item& soup = AddItem(10, 20);
        const Item& pie = AddItem(25, 21);
        // Stored out of order: the lookup goes by id.
        AddItemStep(2, 120, 1, {{&soup, 50}, {&pie, 50}});
        AddItemStep(0, 0, 0, {{&soup, 100}});
        AddItemStep(1, 50, 0, {{&pie, 40}, {&soup, 60}}).changeEnvironment = "newPlace";
        for (int id : {0, 1}) {
            StaminaUpgrade& s = staminaSteps.emplace_back();
            s.id = id;
            s.price = 30 * id;
            s.maxStamina = 100 + 20 * id;
        }
        DishwasherUpgrade& d = dishwasherSteps.emplace_back();
        d.id = 0;
    }
    void BeforeLevelsStartup() override {
        for (auto& [key, value] : saved) game->DataManager().SetData(key, value);
    }
    void Hold(int money) { saved.emplace_back("MoneyAmount", money); }
    int Money() { return Economy().Amount(CurrencyType::Money); }
    const ItemUpgrade& ItemStep(int id) {
        for (const ItemUpgrade& s : itemSteps)
            if (s.id == id) return s;
        throw std::logic_error("no such step");
    }

    std::vector<std::pair<std::string, int>> saved;
};

TEST_F(UpgradeTest, AFreshInstallStandsOnStepZeroOfEveryLine) {
    BootLevels();
    EXPECT_EQ(Upgrades().CurrentLevelOfItemUpgrade(), 0);
    EXPECT_EQ(Upgrades().CurrentItemUpgrade(), &ItemStep(0));
    EXPECT_EQ(Upgrades().CurrentStaminaUpgrade()->id, 0);
    EXPECT_EQ(Upgrades().CurrentDishwasherUpgrade()->id, 0);
}

TEST_F(UpgradeTest, BuyingTheNextStepPaysItsPriceAndMovesTheLineOn) {
    Hold(80);
    BootLevels();
    EXPECT_TRUE(Upgrades().UpgradeItem(ItemStep(1)));
    EXPECT_EQ(Money(), 30);
    // The default -1 is no step's id, so a level that was not stored fails the check.
    EXPECT_EQ(game->DataManager().GetData("ItemUpgradeLevel", -1), 1);
    EXPECT_EQ(Upgrades().CurrentItemUpgrade(), &ItemStep(1));
}

// A purchase changes the money and the line's level in one write: the
// backup, the store as it was before the last write, holds neither change.
TEST_F(UpgradeTest, APurchaseReachesTheDiskInOneWrite) {
    Hold(80);
    BootLevels();
    // This frame puts the wallet of 80 on disk as a write of its own, so that the purchase's write
    // has an earlier file to turn into the backup.
    Steps(1);
    EXPECT_TRUE(Upgrades().UpgradeItem(ItemStep(1)));
    Steps(1);
    Engine::Log log;
    log.echo = false;
    Engine::PreferenceStore before(dataDir / "prefs.json.bak", log);
    Engine::PreferenceStore after(dataDir / "prefs.json", log);
    EXPECT_EQ(before.GetInt("MoneyAmount", -1), 80);
    EXPECT_EQ(before.GetInt("ItemUpgradeLevel", 0), 0);
    EXPECT_EQ(after.GetInt("MoneyAmount", -1), 30);
    EXPECT_EQ(after.GetInt("ItemUpgradeLevel", -1), 1);
}

// One attempt to buy stamina step 1, price 30: the state before it, and the expected answer,
// wallet and level after it.
struct PurchaseCase {
    const char* name;
    int held;
    int savedStaminaLevel;
    bool bought;
    int moneyAfter;
    int levelAfter;
};

class UpgradePurchaseTest : public UpgradeTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(UpgradePurchaseTest, FollowsThePurchaseRules) {
    const PurchaseCase c = GetParam();
    Hold(c.held);
    saved.emplace_back("StaminaUpgradeLevel", c.savedStaminaLevel);
    BootLevels();
    EXPECT_EQ(Upgrades().UpgradeStamina(staminaSteps[1]), c.bought);
    EXPECT_EQ(Money(), c.moneyAfter);
    EXPECT_EQ(Upgrades().CurrentLevelOfStaminaUpgrade(), c.levelAfter);
}

// With 30 held the wallet ends at 0 and the level at 1; with 29 nothing changes. In the last case
// 500 covers the price, so the refusal comes from step 1 being the current step and not the next.
// The case names become test names, which GoogleTest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, UpgradePurchaseTest,
    ::testing::Values(PurchaseCase{"exact_money", 30, 0, true, 0, 1},
                      PurchaseCase{"one_short", 29, 0, false, 29, 0},
                      PurchaseCase{"already_at_the_last_step", 500, 1, false, 500, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Level 7 lies above steps 0, 1 and 2, so 2 is used; -3 has no step below it, so the stamina line
// stands on 0. Both lines are read twice to show that a repeated read adds no second report.
TEST_F(UpgradeTest, ASavedLevelThatNamesNoStepFallsBackToTheHighestStepBelowAndIsReportedOnce) {
    saved.emplace_back("ItemUpgradeLevel", 7);
    saved.emplace_back("StaminaUpgradeLevel", -3);
    BootLevels();  // the day's build already read the item line
    EXPECT_EQ(Upgrades().CurrentItemUpgrade(), &ItemStep(2));
    EXPECT_EQ(Upgrades().CurrentItemUpgrade(), &ItemStep(2));
    EXPECT_EQ(Upgrades().CurrentStaminaUpgrade()->id, 0);
    EXPECT_EQ(Upgrades().CurrentStaminaUpgrade()->id, 0);
    std::vector<std::string> reports;
    for (const std::string& line : world->GetLog().Captured())
        if (line.starts_with("Saved ")) reports.push_back(line);
    EXPECT_EQ(reports, (std::vector<std::string>{"Saved ItemUpgradeLevel 7 names no step; using step 2.",
                                                 "Saved StaminaUpgradeLevel -3 names no step; using step 0."}));
    // No next step exists beyond the fallback: nothing can be bought.
    Economy().EarnCurrency(CurrencyType::Money, 1000, false);
    // 1000 covers the 120 of step 2, so a lack of money is not what refuses this.
    EXPECT_FALSE(Upgrades().UpgradeItem(ItemStep(2)));
}

TEST_F(UpgradeTest, PricesAndPicturesAreLookedUpById) {
    BootLevels();
    EXPECT_EQ(Upgrades().GetPriceOfItemUpgrade(2), 120);
    EXPECT_EQ(Upgrades().GetPriceOfStaminaUpgrade(1), 30);
    EXPECT_THROW(Upgrades().GetPriceOfItemUpgrade(3), std::out_of_range);
    EXPECT_EQ(Upgrades().GetSpriteOfItemUpgrade(1), items[0].icon);  // the last menu entry of step 1 is soup
    // Step 2 is stored first and step 1 last, so a lookup by position would return soup's icon
    // here instead of pie's.
    EXPECT_EQ(Upgrades().GetSpriteOfItemUpgrade(2), items[1].icon);
    EXPECT_EQ(Upgrades().ChangeEnvironmentSprite(1), "newPlace");
    EXPECT_EQ(Upgrades().ChangeEnvironmentSprite(2), "");
}

TEST_F(UpgradeTest, TheDeveloperButtonSetsTheItemLineWithoutPayment) {
    Hold(5);
    BootLevels();
    // Jumps over step 1 to a step priced 120 while 5 is held, so neither the order of steps nor
    // the wallet holds this path back.
    Upgrades().levelToUpgrade = 2;
    Upgrades().UpgradeManually();
    EXPECT_EQ(Upgrades().CurrentItemUpgrade(), &ItemStep(2));
    EXPECT_EQ(Money(), 5);
}

TEST_F(UpgradeTest, ContentChecksNameTheStepAndTheProblem) {
    BootLevels();
    itemSteps.emplace_back();  // a second step 0 with no customers and an empty menu
    Upgrades().itemUpgrades.push_back(&itemSteps.back());
    Item& ghost = AddItem(5, 99);
    // Position 0 holds step 2, the first one added. Its weights now sum to 110, which draws no
    // complaint: the total need not be 100.
    itemSteps[0].probabilities.push_back(Probability{"ghost", &ghost, 10});
    std::vector<std::string> problems;
    Upgrades().Validate(&catalogue, problems);
    // Duplicate ids are reported first for the whole line, then the steps in stored order, so step
    // 2 comes before the added step 0.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "Item upgrade line: step id 0 is used twice.",
                            "Item upgrade step 2: the item of \"ghost\" names template id 99, which the pool's catalogue lacks.",
                            "Item upgrade step 0 brings no customers.",
                            "Item upgrade step 0: the menu weights must add up to a positive whole number.",
                        }));
}

}  // namespace
}  // namespace Tovara
