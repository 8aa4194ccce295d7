/*
 * Plays whole days on a level without seats and checks both ends of them: the customers and orders
 * drawn when the level is built, and the result, pay-in and saved data when the day closes. Saved
 * values are queued before boot, so start-up finds them as if an earlier session had stored them.
 * Since no customer can sit down, nothing is earned in play; the tests set the earnings themselves
 * and step past the first second to get the result. Each win or fail is recorded in order, so a
 * day that ended twice would show.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "RecordedSounds.h"
#include "Data/Order.h"
#include "Gameplay/Item/ItemBehavior.h"
#include "Gameplay/Plate/PlateBehavior.h"
#include "Gameplay/Player/PlayerController.h"
#include "Gameplay/Player/PlayerStamina.h"
#include "LevelsFixture.h"
#include "Managers/CustomerManager.h"
#include "Managers/DataManager.h"
#include "Util/Constants.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace Tovara {
namespace {

using Testing::LevelsFixture;

// A level made of the player alone: no seats, so the day's customers stay in
// the customer manager's list and the day ends one second after play starts.
class DayDrawTest : public LevelsFixture {
protected:
    // The templates registered here cover what the build and the player need: the player itself,
    // plates, and one food template each for soup and pie, matched by the ids 20 and 21. The level
    // lists only the player's template, which is why nobody can be seated.
    void SetUp() override {
        LevelsFixture::SetUp();
        currencyAssets.push_back(Currency{CurrencyType::Money, "coin"});
        AddTemplate(1, 1, [](Engine::GameObject& o) {
            o.AddComponent<PlayerController>();
            o.AddComponent<PlayerStamina>();
        });
        AddTemplate(PlayerController::PlatePrefabID, 2, [](Engine::GameObject& o) { o.AddComponent<PlateBehavior>(); });
        AddTemplate(20, 2, [](Engine::GameObject& o) { o.AddComponent<ItemBehavior>(); });
        AddTemplate(21, 2, [](Engine::GameObject& o) { o.AddComponent<ItemBehavior>(); });
        soup = &AddItem(10, 20);
        pie = &AddItem(25, 21);
        AddLevel(100, {1});
    }
    // Runs before the level is built, so the saved day and money are in the store when start-up
    // reads them. Subscribing this early also means that no result can slip by unrecorded.
    void BeforeLevelsStartup() override {
        for (auto& [key, value] : savedInts) game->DataManager().SetData(key, value);
        EventManager::OnGameStateChanged.Subscribe(this, [this](GameState s) {
            if (s == GameState::Win || s == GameState::Fail) results.push_back(s);
        });
    }

    std::vector<Customer>& Customers() { return game->CustomerManager().CurrentCustomers(); }
    // Dereferences the current player without a check, so it may be used only after BootLevels has
    // built the level.
    PlayerController& Player() { return *Levels().CurrentPlayer(); }
    std::size_t OrderCount() {
        std::size_t n = 0;
        for (const Customer& c : Customers()) n += c.orders.size();
        return n;
    }

    const Item* soup = nullptr;
    const Item* pie = nullptr;
    std::vector<std::pair<std::string, int>> savedInts;
    std::vector<GameState> results;
};

// Orders are joined customer by customer and must reach the player in that same sequence. The
// player works from the end of the list: its first plate carries the last order, which stays among
// the remaining ones because nothing has been sent yet.
TEST_F(DayDrawTest, TheBuildDrawsTheMenusCustomersAndHandsTheirOrdersToThePlayerInCustomerOrder) {
    AddItemStep(0, 0, 0, {{soup, 60}, {pie, 40}}, 12, 0.8f);
    savedInts.emplace_back("currentLevel", 6);
    BootLevels();
    ASSERT_NE(Levels().CurrentPlayer(), nullptr);
    ASSERT_EQ(Customers().size(), 12u);
    std::vector<const Item*> joined;
    for (const Customer& c : Customers()) {
        EXPECT_GE(c.orderCount, 1);
        EXPECT_LE(c.orderCount, 7);
        ASSERT_EQ(c.orders.size(), static_cast<std::size_t>(c.orderCount));
        for (const Order& o : c.orders) joined.push_back(o.item);
    }
    std::vector<const Item*> handed;
    for (const Order& o : Player().remainingOrders) handed.push_back(o.item);
    EXPECT_EQ(handed, joined);
    ASSERT_NE(Player().CurrentPlate(), nullptr);
    EXPECT_EQ(Player().CurrentPlate()->CurrentItem(), joined.back());
    EXPECT_EQ(Player().sendCount, 0);
    EXPECT_EQ(Levels().TargetDollar(), LevelManager::TargetFor(itemSteps[0], joined.size()));
    EXPECT_EQ(Levels().CurrentEarnedDollar(), 0);
    ASSERT_FALSE(analytics->Events().empty());
    EXPECT_EQ(analytics->Events()[0], (Engine::RecordingAnalytics::Event{"game started", "6", false, 0.0f}));
}

// With 300 customers and three items of nearly equal weight, both kinds of customer should turn
// up. The final check matters because the limit of two would also hold if everyone ordered a
// single item.
TEST_F(DayDrawTest, ACustomerOrdersAtMostTwoItemsTheFirstOfThemInItsFirstSlot) {
    const Item& cake = AddItem(40, 20);
    AddItemStep(0, 0, 0, {{soup, 34}, {pie, 33}, {&cake, 33}}, 300);
    BootLevels();
    int twoItemCustomers = 0;
    for (const Customer& c : Customers()) {
        std::set<const Item*> distinct;
        for (const Order& o : c.orders) distinct.insert(o.item);
        EXPECT_LE(distinct.size(), 2u);
        EXPECT_TRUE(distinct.contains(c.orders[0].item));
        twoItemCustomers += distinct.size() == 2;
    }
    EXPECT_GT(twoItemCustomers, 0);
}

TEST_F(DayDrawTest, AOneItemMenuOrdersOnlyThatItem) {
    AddItemStep(0, 0, 0, {{pie, 100}}, 40);
    BootLevels();
    for (const Customer& c : Customers())
        for (const Order& o : c.orders) EXPECT_EQ(o.item, pie);
}

// The weights are percentages, so 4000 customers give 40 for each percent: a weight of 10 would
// mean about 400 customers. The tolerance of 70 leaves room for chance. The array index needs each
// count to lie between 1 and 7.
TEST_F(DayDrawTest, OrderCountsFollowTheirWeights) {
    AddItemStep(0, 0, 0, {{soup, 100}}, 4000);
    BootLevels();
    std::array<int, 7> counts{};
    for (const Customer& c : Customers()) ++counts[static_cast<std::size_t>(c.orderCount - 1)];
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_NEAR(counts[i], 40 * UpgradeManager::OrderPercentages[i], 70) << (i + 1) << " orders";
}

// The player's counts are dirtied by hand, then going to the menu and back into play starts the
// day again. The last two checks catch a draw added to the old one, which would leave 20 customers
// or more orders than the customers hold.
TEST_F(DayDrawTest, ARestartDrawsTheDayAfreshAndClearsThePlayersCounts) {
    AddItemStep(0, 0, 0, {{soup, 50}, {pie, 50}}, 10);
    BootLevels();
    Player().sendCount = 3;
    Player().maxSend = 5;
    Player().missedOrders.emplace_back(soup);
    EventManager::OnGameStateChanged.Raise(GameState::Menu);
    EventManager::OnGameStateChanged.Raise(GameState::InGame);
    EXPECT_EQ(Player().sendCount, 0);
    EXPECT_EQ(Player().maxSend, 0);
    EXPECT_TRUE(Player().missedOrders.empty());
    EXPECT_EQ(Player().remainingOrders.size(), OrderCount());
    EXPECT_EQ(Customers().size(), 10u);
}

// Earnings against the drawn target, decided one second after play starts
// (no seat holds a customer).
struct OutcomeCase {
    const char* name;
    int offset;  // earnings minus target
    GameState result;
    int dayAfter;
};

class DayOutcomeTest : public DayDrawTest, public ::testing::WithParamInterface<OutcomeCase> {
protected:
    // The base hook runs first, and the recorder for the win and fail sounds is added before the
    // first frame.
    void BeforeStartup() override {
        DayDrawTest::BeforeStartup();
        heard.Install(*world, *game, {AudioManager::WinSound, AudioManager::FailSound});
    }
    Testing::RecordedSounds heard;
};

TEST_P(DayOutcomeTest, ReachingTheTargetWinsAndTheEarningsArePaidEitherWay) {
    const OutcomeCase c = GetParam();
    AddItemStep(0, 0, 0, {{soup, 100}}, 3, 1.0f);
    savedInts.emplace_back("currentLevel", 4);
    savedInts.emplace_back("MoneyAmount", 100);
    BootLevels();
    // Three customers with at least one soup at 10 each make at least 30 at a factor of 1.0. This
    // keeps the target well above zero, so one short of it is still a real amount.
    ASSERT_GE(Levels().TargetDollar(), 30);
    const int earned = Levels().TargetDollar() + c.offset;
    Levels().SetCurrentEarnedDollar(earned);
    // Seventy frames are one second plus ten frames, enough for the day to close. Comparing the
    // whole results list also rules out a second result in that time.
    Steps(70);
    EXPECT_EQ(results, (std::vector<GameState>{c.result}));
    EXPECT_EQ(heard.Plays(AudioManager::WinSound), c.result == GameState::Win ? 1 : 0);
    EXPECT_EQ(heard.Plays(AudioManager::FailSound), c.result == GameState::Fail ? 1 : 0);
    EXPECT_EQ(Economy().Amount(CurrencyType::Money), 100 + earned);
    EXPECT_EQ(game->DataManager().GetData("currentLevel", -1), c.dayAfter);
    EXPECT_EQ(analytics->Events().back(),
              (Engine::RecordingAnalytics::Event{"game finished", "4", c.result == GameState::Win,
                                              static_cast<float>(earned)}));
}

// The day's end changes three keys (the pay-in, the day counter, the
// environment-text flag) and writes them in one go: the backup, which is the
// store as it was before the last write, holds none of the three changes.
TEST_F(DayDrawTest, ADaysEndReachesTheDiskInOneWrite) {
    AddItemStep(0, 0, 0, {{soup, 100}}, 3, 1.0f);
    savedInts.emplace_back("currentLevel", 4);
    savedInts.emplace_back("MoneyAmount", 100);
    BootLevels();
    // The flag starts as Show so that the day's end has something to change. If it were already
    // Hide, the backup could not tell whether the flag was written together with the other keys.
    game->DataManager().SetData(Constants::Data::ShowEnvironmentTextPref, Constants::Data::Show);
    Levels().SetCurrentEarnedDollar(Levels().TargetDollar());
    // Stops at the first frame with a result, because any later write would replace the backup
    // that is about to be read. The limit of 200 frames keeps a day that never ends from hanging
    // the test.
    for (int frame = 0; frame < 200 && results.empty(); ++frame) Steps(1);
    ASSERT_EQ(results, (std::vector<GameState>{GameState::Win}));

    Engine::Log log;
    log.echo = false;
    // Both files are opened separately from the running game, so the checks see what is on disk
    // and not values held in memory. Had the keys been written one after another, the backup would
    // already hold at least one of the changes.
    Engine::PreferenceStore before(dataDir / "prefs.json.bak", log);
    Engine::PreferenceStore after(dataDir / "prefs.json", log);
    EXPECT_EQ(before.GetInt("MoneyAmount", -1), 100);
    EXPECT_EQ(before.GetInt("currentLevel", -1), 4);
    EXPECT_EQ(before.GetString(Constants::Data::ShowEnvironmentTextPref, ""), Constants::Data::Show);
    EXPECT_EQ(after.GetInt("MoneyAmount", -1), 100 + Levels().TargetDollar());
    EXPECT_EQ(after.GetInt("currentLevel", -1), 5);
    EXPECT_EQ(after.GetString(Constants::Data::ShowEnvironmentTextPref, ""), Constants::Data::Hide);
}

// The cases sit on the edge of the target: equal wins, one less fails. A win moves the saved day
// from 4 to 5, a failure leaves it at 4. The names become part of the test names, so they may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Earnings, DayOutcomeTest,
                         ::testing::Values(OutcomeCase{"exactly_the_target", 0, GameState::Win, 5},
                                           OutcomeCase{"one_short", -1, GameState::Fail, 4},
                                           OutcomeCase{"above", 12, GameState::Win, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tovara
