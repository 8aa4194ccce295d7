/*
 * These tests run LevelManager inside a booted game and check which level it builds, what a
 * restart clears, how days are counted and when a day is decided. A test adjusts the authored
 * records or saved values first, boots, and then drives the day by raising game states or calling
 * the manager directly. LevelManagerTest supplies three small levels and the screens. ResultTest
 * builds on it with an empty menu and steps frames to time the result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "Data/Object/OSplineData.h"
#include "Data/Object/OTransformData.h"
#include "Gameplay/Customer/CustomerBehavior.h"
#include "LevelsFixture.h"
#include "Managers/CustomerManager.h"
#include "Managers/DataManager.h"
#include "Managers/UIManager.h"
#include "UI/UIs/FailUI.h"
#include "UI/UIs/TutorialUI.h"
#include "UI/UIs/WinUI.h"
#include "engine/spline/SplineComputer.h"

namespace Tovara {
namespace {

using Testing::LevelsFixture;

// Three restaurants, told apart by the template of their one object (10, 11, 12).
class LevelManagerTest : public LevelsFixture {
protected:
    // Item step 0 is the sole menu step, and its environmentId selects a level by position in the
    // list. Position i holds level 100 + i, which builds one object from template 10 + i, so the
    // id of the lent object reveals which level was chosen.
    void SetUp() override {
        LevelsFixture::SetUp();
        currencyAssets.push_back(Currency{CurrencyType::Money, "coin"});
        for (int id : {10, 11, 12}) AddTemplate(id, 2);
        const Item& soup = AddItem(10, 10);
        step0 = &AddItemStep(0, 0, 0, {{&soup, 100}});
        for (int i = 0; i < 3; ++i) AddLevel(100 + i, {10 + i});
    }
    void BeforeLevelsStartup() override {
        // Written before start-up, so the managers find these values as if an earlier session had
        // saved them.
        for (auto& [key, value] : savedInts) game->DataManager().SetData(key, value);
        auto& tutorialObject = world->CreateObject("Tutorial");
        // Closed before the component is added, so an open tutorial after the boot must have been
        // opened by the game.
        tutorialObject.SetActive(false);
        tutorial = &tutorialObject.AddComponent<TutorialUI>();
        game->UIManager().tutorialUI = tutorial;
        game->UIManager().winUI = &world->CreateObject("Win").AddComponent<WinUI>();
        game->UIManager().failUI = &world->CreateObject("Fail").AddComponent<FailUI>();
    }
    // Raises the event directly, so a test can enter a state without playing up to it.
    void Raise(GameState state) { EventManager::OnGameStateChanged.Raise(state); }
    // The default of -1 tells a day that was not saved from a real one.
    int SavedDay() { return game->DataManager().GetData("currentLevel", -1); }

    ItemUpgrade* step0 = nullptr;
    TutorialUI* tutorial = nullptr;
    std::vector<std::pair<std::string, int>> savedInts;
};

struct SelectionCase {
    const char* name;
    int environmentId;
    int repeatLastLevels;
    bool gapAtOne;  // the levels array has an empty slot at index 1
    int builtObject;
    // A position in the levels list, not a levelID: level 101 is index 1.
    int chosenIndex;
};

class LevelSelectionTest : public LevelManagerTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(LevelSelectionTest, TheMenuStepsEnvironmentPicksTheLevel) {
    const SelectionCase c = GetParam();
    step0->environmentId = c.environmentId;
    repeatLastLevels = c.repeatLastLevels;
    // The list keeps its length of three, so index 1 is in range but holds null.
    if (c.gapAtOne) levelSlots = {&levelAssets[0], nullptr, &levelAssets[2]};
    BootLevels();
    EXPECT_EQ(LentIds(), (std::vector<int>{c.builtObject}));
    EXPECT_EQ(Levels().CurrentLevelId(), c.chosenIndex);
}

// With three levels, environment 5 lies past the end and the expected index is 3 minus
// repeatLastLevels: 1 gives 2, 2 gives 1 and 3 gives 0. A repeat of 0 would give 3, outside the
// list, and index 0 is expected instead. The null slot takes the same fallback as an index past
// the end, so with a repeat of 1 it leads to index 2.
INSTANTIATE_TEST_SUITE_P(
    Environments, LevelSelectionTest,
    ::testing::Values(SelectionCase{"own_level", 1, 0, false, 11, 1},
                      SelectionCase{"past_the_end_repeat_1", 5, 1, false, 12, 2},
                      SelectionCase{"past_the_end_repeat_2", 5, 2, false, 11, 1},
                      SelectionCase{"past_the_end_repeat_3", 5, 3, false, 10, 0},
                      SelectionCase{"past_the_end_repeat_0", 5, 0, false, 10, 0},
                      SelectionCase{"empty_slot_falls_back", 1, 1, true, 12, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelManagerTest, AFreshInstallPlaysDayOneOfTheFirstStepsLevelWithTheTutorialOpen) {
    BootLevels();
    // CurrentLevel() is the day counter, which starts at 1, while the field currentLevel points to
    // the level record being played.
    EXPECT_EQ(Levels().CurrentLevel(), 1);
    EXPECT_EQ(Levels().currentLevel, &levelAssets[0]);
    EXPECT_FALSE(Levels().TutorialPlayed());
    EXPECT_TRUE(tutorial->GetGameObject().ActiveSelf());
    EXPECT_EQ(Levels().seed, std::to_string(world->GetRandom().GetSeed()));
}

TEST_F(LevelManagerTest, APlayedTutorialIsNotOpenedAgainAndOnlyYesCountsAsPlayed) {
    BootLevels();
    Levels().SetTutorialPlayed(true);
    EXPECT_EQ(game->DataManager().GetData("TutorialPlayed", ""), "YES");
    // The boot has opened the tutorial, so it is closed here first. The check after the menu state
    // then shows that it was not opened again.
    tutorial->OnHide();
    Raise(GameState::Menu);
    EXPECT_FALSE(tutorial->GetGameObject().ActiveSelf());
    // Written past SetTutorialPlayed to show that the comparison is case-sensitive.
    game->DataManager().SetData("TutorialPlayed", "yes");
    EXPECT_FALSE(Levels().TutorialPlayed());
}

TEST_F(LevelManagerTest, ALevelObjectGetsItsPlacementFirstAndItsPathSecond) {
    AddTemplate(30, 1, [](Engine::GameObject& o) {
        o.AddComponent<OTransformData>();
        o.AddComponent<OSplineData>().computer = &o.AddComponent<Engine::SplineComputer>();
    });
    // The fourth level in the list, which is why the step's environmentId becomes 3 below.
    Level& level = AddLevel(200, {});
    ObjectData path;
    path.prefabID = 30;
    // Offset and scale are chosen so that a mix-up of spaces would show: taken as a local
    // position, the last path point (9, 0, 4) would land at (19, 2, 11). The quaternion is the
    // identity, w first.
    path.transformData = TransformData({1.0f, 2.0f, 3.0f}, glm::quat(1, 0, 0, 0), {2.0f, 2.0f, 2.0f});
    path.splineData = SplineData({{0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 1.0f}, {9.0f, 0.0f, 4.0f}});
    level.levelData.push_back(path);
    step0->environmentId = 3;
    BootLevels();
    ASSERT_EQ(Levels().currentObjects.size(), 1u);
    Engine::Transform& placed = *Levels().currentObjects[0];
    EXPECT_EQ(placed.Parent(), Levels().levelParent);
    EXPECT_EQ(placed.LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(placed.LocalScale(), glm::vec3(2.0f));
    auto* computer = placed.GetGameObject().GetComponent<Engine::SplineComputer>();
    EXPECT_EQ(Levels().CurrentSpline(), computer);
    ASSERT_EQ(computer->PointCount(), 3);
    // World positions, whatever the placement: the path ends where it was recorded.
    EXPECT_EQ(computer->GetPoint(2).position, glm::vec3(9.0f, 0.0f, 4.0f));
    EXPECT_EQ(computer->GetPoint(2).normal, glm::vec3(0.0f));
    auto* spline = placed.GetGameObject().GetComponent<OSplineData>();
    EXPECT_EQ(spline->GetData().points, path.splineData.points);
    EXPECT_EQ(placed.GetGameObject().GetComponent<OTransformData>()->GetData().position, glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(LevelManagerTest, AnEmptyLevelBuildsNothing) {
    AddLevel(300, {});
    step0->environmentId = 3;
    BootLevels();
    // The level still counts as chosen even though it has no objects.
    EXPECT_EQ(Levels().currentLevel, &levelAssets[3]);
    EXPECT_TRUE(Levels().currentObjects.empty());
}

TEST_F(LevelManagerTest, ARestartReturnsEverythingLentBeforeTheRebuild) {
    BootLevels();
    OPrefabInfo* extra = Pool().GetFromPool(11);  // a plate, a customer... anything lent during the day
    // Put straight on the manager's list, since the test needs an entry to clear and not a real
    // visit.
    auto& seated = world->CreateObject("Seated").AddComponent<CustomerBehavior>();
    game->CustomerManager().CurrentBehaviors().push_back(&seated);
    Raise(GameState::Menu);
    Raise(GameState::InGame);
    EXPECT_FALSE(extra->GetGameObject().ActiveSelf());
    // A single 10 after both states shows that the old object was returned and the level was not
    // built twice.
    EXPECT_EQ(LentIds(), (std::vector<int>{10}));
    // Template 11 has two copies, so two idle ones mean that the extra copy came back.
    EXPECT_EQ(Pool().IdleCount(11), 2u);
    EXPECT_TRUE(game->CustomerManager().CurrentBehaviors().empty());
}

// Starts on day 4, loses it, then wins it. The win screen still shows 4, the day just played,
// while the counter and its saved value have moved on to 5.
TEST_F(LevelManagerTest, AWonDayAdvancesTheSavedCounterAndALostOneKeepsIt) {
    savedInts.emplace_back("currentLevel", 4);
    BootLevels();
    Raise(GameState::Fail);
    EXPECT_EQ(game->UIManager().failUI->ShownDay(), 4);
    EXPECT_EQ(SavedDay(), 4);
    Raise(GameState::Menu);
    Raise(GameState::Win);
    EXPECT_EQ(game->UIManager().winUI->ShownDay(), 4);
    EXPECT_EQ(Levels().CurrentLevel(), 5);
    EXPECT_EQ(SavedDay(), 5);
}

TEST_F(LevelManagerTest, ASpecificLevelIsBuiltFromTheNextMenuUntilADayIsWon) {
    BootLevels();
    // No level has this id, so the request is ignored and the manual choice stays off. The
    // argument is a levelID, not a position.
    Levels().PlaySpecificLevel(999);
    EXPECT_FALSE(Levels().manualCreation);
    Levels().PlaySpecificLevel(102);
    EXPECT_EQ(LentIds(), (std::vector<int>{10}));  // nothing rebuilt yet
    Raise(GameState::Menu);
    EXPECT_EQ(LentIds(), (std::vector<int>{12}));
    Raise(GameState::Win);
    Raise(GameState::Menu);
    // The win ended the manual choice, so the menu step's own level, with template 10, is built
    // again.
    EXPECT_EQ(LentIds(), (std::vector<int>{10}));
    EXPECT_EQ(EventManager::OnGameStateChanged.Count(), 6u);
}

TEST_F(LevelManagerTest, ContentNamingATemplateThePoolLacksIsRefusedAtStartUp) {
    // The day being played uses level 100, so the refusal shows that levels not in play are
    // checked as well. Level 101 already has one object, which makes this one object 1 in the
    // message.
    levelAssets[1].levelData.push_back(ObjectData{77, {}, {}});
    EXPECT_THROW(BootLevels(), std::runtime_error);
    EXPECT_TRUE(world->GetLog().Contains(
        "Level 101 (\"Env101\"): object 1 names template id 77, which the pool's catalogue lacks."));
}

struct TargetCase {
    std::vector<std::pair<int, int>> menu;  // weight, price
    std::size_t orders;
    float multiplier;
    int target;
};

class TargetTest : public LevelManagerTest, public ::testing::WithParamInterface<TargetCase> {};

// Needs no boot, because TargetFor is static and works on the step and the order count alone.
TEST_P(TargetTest, IsTheExpectedOrderPriceTimesOrdersTimesMultiplier) {
    const TargetCase c = GetParam();
    std::vector<std::pair<const Item*, int>> menu;
    // The case lists weight before price, while AddItemStep wants the item before its weight.
    for (auto [weight, price] : c.menu) menu.emplace_back(&AddItem(price, 10), weight);
    EXPECT_EQ(LevelManager::TargetFor(AddItemStep(9, 0, 0, menu, 1, c.multiplier), c.orders), c.target);
}

INSTANTIATE_TEST_SUITE_P(Menus, TargetTest,
                         ::testing::Values(TargetCase{{{50, 10}, {30, 20}, {20, 40}}, 24, 0.75f, 342},
                                           TargetCase{{{60, 10}, {40, 20}}, 20, 0.8f, 224},
                                           TargetCase{{{60, 10}, {40, 20}}, 20, 0.0f, 0},
                                           TargetCase{{{100, 7}}, 3, 0.5f, 10},
                                           TargetCase{{{100, INT_MAX}}, 10, 1.0f, INT_MAX}));

TEST_F(LevelManagerTest, TheDrawOfAnItemFollowsItsWeight) {
    BootLevels();
    // The weights add up to 5, not 100, so they count relative to their sum. The entry with weight
    // 0 must not be drawn, and once both weights are 0 there is nothing to draw and the result is
    // null.
    std::vector<Probability> list{{"a", &items[0], 0}, {"b", &items[0], 5}};
    for (int i = 0; i < 50; ++i) EXPECT_EQ(LevelManager::SelectItemByProbability(list, world->GetRandom()), &list[1]);
    list[1].percentage = 0;
    EXPECT_EQ(LevelManager::SelectItemByProbability(list, world->GetRandom()), nullptr);
    list = {{"a", &items[0], 25}, {"b", &items[0], 75}};
    int first = 0;
    for (int i = 0; i < 4000; ++i) first += LevelManager::SelectItemByProbability(list, world->GetRandom()) == &list[0];
    // A quarter of 4000 draws is 1000, with a standard deviation of about 27, so the margin of 100
    // leaves room for chance.
    EXPECT_NEAR(first, 1000, 100);
}

TEST_F(LevelManagerTest, TheDaysEarningsStopAtTheLimit) {
    BootLevels();
    // Adding 10 to this would pass the int range by 7.
    Levels().SetCurrentEarnedDollar(INT_MAX - 3);
    Levels().AddEarnedDollar(10);
    EXPECT_EQ(Levels().CurrentEarnedDollar(), INT_MAX);
}

// The result watch, on a day without a menu line, so that only the test's
// own calls start it.
class ResultTest : public LevelManagerTest {
protected:
    void SetUp() override {
        LevelManagerTest::SetUp();
        // Destroys the record step0 points to, so tests in this class must not use step0.
        itemSteps.clear();
    }
    void BeforeLevelsStartup() override {
        LevelManagerTest::BeforeLevelsStartup();
        // Notes the frame along with the state, so a test can check both how often and exactly
        // when a day was decided.
        EventManager::OnGameStateChanged.Subscribe(this, [this](GameState s) {
            if (s == GameState::Win || s == GameState::Fail) results.emplace_back(s, world->GetTime().FrameCount());
        });
    }
    CustomerBehavior& Seat() {
        auto& seated = world->CreateObject("Seated").AddComponent<CustomerBehavior>();
        game->CustomerManager().CurrentBehaviors().push_back(&seated);
        return seated;
    }
    void Leave(CustomerBehavior& c) { game->CustomerManager().RemoveBehavior(c); }
    std::int64_t Frame() { return world->GetTime().FrameCount(); }

    std::vector<std::pair<GameState, std::int64_t>> results;
};

TEST_F(ResultTest, TheDayIsDecidedOneSecondAfterTheLastSeatedCustomerLeaves) {
    savedInts.emplace_back("currentLevel", 3);
    savedInts.emplace_back("MoneyAmount", 40);
    BootLevels();
    CustomerBehavior& a = Seat();
    Levels().CheckLevelCompleted();
    Levels().CheckLevelCompleted();  // already watching: returns at once
    // Set after the watch began: the result uses the earnings at the moment of decision.
    Levels().SetCurrentEarnedDollar(25);
    // Two seconds at 60 steps each, longer than the closing delay, so only the seated customer can
    // be holding the result back.
    Steps(120);
    EXPECT_TRUE(results.empty());
    Leave(a);
    const std::int64_t left = Frame();
    Steps(90);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].first, GameState::Win);  // 25 earned against a target of 0
    EXPECT_EQ(results[0].second - left, 61);      // noticed next frame, then one second
    // The 40 saved before the boot plus the 25 earned.
    EXPECT_EQ(Economy().Amount(CurrencyType::Money), 65);
    ASSERT_EQ(analytics->Events().size(), 1u);
    EXPECT_EQ(analytics->Events()[0], (Engine::RecordingAnalytics::Event{"game finished", "3", true, 25.0f}));
    EXPECT_EQ(Levels().CurrentLevel(), 4);  // counted after the report
    EXPECT_FALSE(Levels().CheckingLevelCompletion());
    EXPECT_EQ(game->DataManager().GetData("SHOW_ENVIRONMENT_TEXT_ON_FIRST_START", ""), "HIDE");
}

TEST_F(ResultTest, WithATargetOfZeroEarningNothingStillWins) {
    BootLevels();
    Levels().CheckLevelCompleted();
    Steps(70);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].first, GameState::Win);
    EXPECT_EQ(Economy().Amount(CurrencyType::Money), 0);
    // A stored 0 differs from the default of -1, so this shows that the amount was really written.
    EXPECT_EQ(game->DataManager().GetData("MoneyAmount", -1), 0);
}

TEST_F(ResultTest, ARestartWhileTheWatchIsPendingLeavesOnlyTheRebuiltDaysWatch) {
    BootLevels();
    Seat();
    Levels().CheckLevelCompleted();
    Steps(10);
    Raise(GameState::Menu);  // the clear takes the old customer off the list
    Raise(GameState::InGame);
    CustomerBehavior& fresh = Seat();
    // A surviving old watch would follow the same customer list and decide on the same departure,
    // which would make two results below instead of one.
    Levels().CheckLevelCompleted();
    Steps(120);
    EXPECT_TRUE(results.empty());
    Leave(fresh);
    Steps(70);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(ResultTest, ARestartDuringTheLastSecondDropsTheOldDaysResult) {
    BootLevels();
    Levels().CheckLevelCompleted();  // nobody seated: the result is due in one second
    // Half of the closing second, so the old result is still due when the restart comes.
    Steps(30);
    Raise(GameState::Menu);
    Raise(GameState::InGame);
    Steps(120);
    EXPECT_TRUE(results.empty());
    // Had the flag stayed set, the next CheckLevelCompleted would return at once and the new day
    // would get no result.
    EXPECT_FALSE(Levels().CheckingLevelCompletion());
    Levels().CheckLevelCompleted();
    Steps(70);
    EXPECT_EQ(results.size(), 1u);
}

}  // namespace
}  // namespace Tovara
