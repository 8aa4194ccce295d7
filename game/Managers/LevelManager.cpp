/*
 * Runs each day from the state event. Menu reads the saved day number, returns the lent objects to
 * the pool and builds a level from it; the player's later activations draw the orders and set the
 * target. CheckLevelCompleted then waits until nobody is seated, and one second later
 * AnnounceResult pays the earnings and raises Win or Fail, where Win advances the saved day.
 * Handlers run inside that raise and may already build the next day, so each build first cancels
 * the old watch and bumps a counter.
 */
#include "Managers/LevelManager.h"

#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "Data/Customer.h"
#include "Data/GamePrefabsData.h"
#include "Data/Item.h"
#include "Data/Level.h"
#include "Data/Object/OPrefabInfo.h"
#include "Data/Object/OSplineData.h"
#include "Data/Object/OTransformData.h"
#include "Data/Upgrades/ItemUpgrade.h"
#include "Gameplay/Dishwasher/DishwasherBehavior.h"
#include "Gameplay/Player/PlayerController.h"
#include "Managers/AudioManager.h"
#include "Managers/CustomerManager.h"
#include "Managers/DataManager.h"
#include "Managers/EconomyManager.h"
#include "Managers/EventManager.h"
#include "Managers/GameManager.h"
#include "Managers/PoolManager.h"
#include "Managers/UIManager.h"
#include "Managers/UpgradeManager.h"
#include "UI/UIs/FailUI.h"
#include "UI/UIs/InGameUI.h"
#include "UI/UIs/TutorialUI.h"
#include "UI/UIs/WinUI.h"
#include "Util/Constants.h"
#include "Util/CoroutineHelper.h"
#include "Util/Extensions.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace Tovara {

namespace {

using Data = Constants::Data;

GameManager& Game() { return *GameManager::Instance; }

// A float amount as a whole amount: truncated toward zero, held to the range
// of a 32-bit int.
int TruncateSaturated(float amount) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it. The
    // upper bound is 2^31 because a float cannot hold INT_MAX exactly.
    if (std::isnan(amount)) return 0;
    if (amount >= 2147483648.0f) return INT_MAX;
    if (amount <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(amount);
}

void ShowTutorial() {
    if (TutorialUI* tutorial = Game().UIManager().tutorialUI) tutorial->OnShow();
}

void UpdateLevelCompletedText(GameState result, int day) {
    UIManager& ui = Game().UIManager();
    if (result == GameState::Win && ui.winUI) ui.winUI->UpdateLevelCompletedText(day);
    if (result == GameState::Fail && ui.failUI) ui.failUI->UpdateLevelCompletedText(day);
}

}  // namespace

void LevelManager::Initialize() {
    // Every build cancels this scope through EndPendingCheck, so it has to exist before the
    // subscription below lets a Menu event in.
    checkScope = GetWorld().GetWaits().CreateScope();
    RejectBrokenContent();
    EventManager::OnGameStateChanged.Subscribe(this, &LevelManager::OnStateChanged);
}

void LevelManager::RejectBrokenContent() const {
    const GamePrefabsData* catalogue = Game().PoolManager().prefabData;
    if (!catalogue) return;  // no content at all: nothing is built
    std::vector<std::string> problems;
    Validate(catalogue, problems);
    Game().UpgradeManager().Validate(catalogue, problems);
    // All problems reach the log, but the exception carries only the first.
    for (const std::string& problem : problems) GetWorld().GetLog().Write(problem);
    if (!problems.empty()) throw std::runtime_error(problems.front());
}

void LevelManager::OnStateChanged(GameState state) {
    switch (state) {
        case GameState::Menu:
            GetLevelProgression();
            CreateLevel();
            break;
        case GameState::InGame: break;
        case GameState::Fail: UpdateLevelCompletedText(state, CurrentLevel()); break;
        case GameState::Win:
            // The text goes first because LevelSucceeded advances the counter: after winning day 3
            // the screen shows 3, and 4 is saved.
            UpdateLevelCompletedText(state, CurrentLevel());
            LevelSucceeded();
            break;
    }
}

void LevelManager::GetLevelProgression() {
    DataManager& data = Game().DataManager();
    currentLevelNumber = data.GetData(Data::CurrentLevelPref, Data::CurrentLevelPrefDefault);
    // Provisional: CreateLevel replaces this id with the menu step's environment id, and it stays
    // only when there is no menu step.
    currentLevelId = data.GetData(Data::CurrentLevelIDPref, Data::CurrentLevelIDPrefDefault);
}

void LevelManager::CreateLevel() {
    // Must come before ClearLevel, which empties the list of seated customers. That is the very
    // condition the watch waits for, so a watch left running would announce a result for the
    // abandoned day.
    EndPendingCheck();
    ClearLevel();
    const ItemUpgrade* menu = Game().UpgradeManager().CurrentItemUpgrade();
    if (!menu) return;  // no menu line at all: there is nothing to play
    const int environmentId = menu->environmentId;
    currentLevelId = environmentId;
    const Level* level = manualCreation ? GetLevelById(manualLevelID) : GetLevelByOrder(environmentId);
    if (level) SetLevel(*level);
    else GetWorld().GetLog().Write("No level to build for environment id " + std::to_string(environmentId) + "; the day stays empty.");
}

const Level* LevelManager::GetLevelByOrder(int orderIndex) {
    const int count = static_cast<int>(levels.size());
    if (orderIndex >= 0 && orderIndex < count && levels[static_cast<std::size_t>(orderIndex)])
        return levels[static_cast<std::size_t>(orderIndex)];
    // With 10 levels and repeatLastLevels = 3, a missing id gives index 7; with 0, or with 10 and
    // more, it gives index 0. An empty list yields null.
    const int fallback = repeatLastLevels >= 1 && repeatLastLevels < count ? count - repeatLastLevels : 0;
    currentLevelId = fallback;
    return fallback < count ? levels[static_cast<std::size_t>(fallback)] : nullptr;
}

const Level* LevelManager::GetLevelById(int levelId) const {
    // Empty slots are skipped, and the first match wins if two levels share an id.
    for (const Level* level : levels)
        if (level && level->levelID == levelId) return level;
    return nullptr;
}

void LevelManager::SetLevel(const Level& level) {
    currentLevel = &level;
    seed = std::to_string(GetWorld().GetRandom().GetSeed());
    PoolManager& pool = Game().PoolManager();
    for (const ObjectData& d : level.levelData) {
        // Used without a null check, which relies on Initialize having thrown for any prefabID the
        // catalogue lacks.
        OPrefabInfo* o = pool.GetFromPool(d.prefabID);
        if (auto* placement = o->GetComponent<OTransformData>()) placement->SetData(d.transformData);
        if (auto* path = o->GetComponent<OSplineData>()) path->SetData(d.splineData);
    }
    currentEarnedDollar = 0;
    // This search and FindSitPoints look at the day's objects, so they follow the loop that takes
    // them from the pool.
    SetCurrentDishwasher(GetWorld().FindObjectOfType<DishwasherBehavior>());
    Game().CustomerManager().FindSitPoints();
    if (!TutorialPlayed()) ShowTutorial();
}

void LevelManager::ClearLevel() {
    PoolManager& pool = Game().PoolManager();
    // currentObjects lists what is still lent, so returning an object may alter it during the
    // loop; the copy keeps the iteration valid.
    clearing.assign(currentObjects.begin(), currentObjects.end());
    for (Engine::Transform* lent : clearing) pool.RePoolObject(lent->GetGameObject().GetComponent<OPrefabInfo>());
    clearing.clear();
    currentObjects.clear();
    // Every customer was a lent object: none of them is seated any more.
    Game().CustomerManager().CurrentBehaviors().clear();
}

void LevelManager::LevelSucceeded() {
    manualCreation = false;
    currentLevelNumber = EconomyManager::SaturatingAdd(currentLevelNumber, 1);
    // The next Menu reads the number back from the store, so an increment that was not saved would
    // be lost.
    Game().DataManager().SetData(Data::CurrentLevelPref, currentLevelNumber);
}

void LevelManager::PlaySpecificLevel(int id) {
    if (!GetLevelById(id)) return;
    manualCreation = true;
    manualLevelID = id;
}

void LevelManager::AddEarnedDollar(int amount) {
    currentEarnedDollar = EconomyManager::SaturatingAdd(currentEarnedDollar, amount);
}

bool LevelManager::TutorialPlayed() const {
    return Game().DataManager().GetData(Data::TutorialPlayedPref, Data::No) == Data::Yes;
}

void LevelManager::SetTutorialPlayed(bool played) {
    Game().DataManager().SetData(Data::TutorialPlayedPref, played ? Data::Yes : Data::No);
}

void LevelManager::SetCurrentDishwasher(DishwasherBehavior* dishwasher) {
    currentDishwasher = dishwasher;
    if (dishwasher) dishwasher->Restart();
}

void LevelManager::SetCurrentPlayer(PlayerController* player) {
    currentPlayer = player;
    if (!player || !player->IsInit()) return;  // its first set-up, while the pool is made
    // Done even without a menu step, so orders from the previous day are not carried over.
    player->ClearOrders();
    if (const ItemUpgrade* menu = Game().UpgradeManager().CurrentItemUpgrade()) GenerateCustomers(*menu);
    GetWorld().System<Engine::Services>().Analytics().GameStarted(std::to_string(currentLevelNumber));
}

const Probability* LevelManager::SelectItemByProbability(const std::vector<Probability>& list, Engine::Random& random) {
    long long total = 0;
    // Summed in 64 bits so that large weights cannot overflow; the draw's upper bound is then
    // capped at INT_MAX.
    for (const Probability& p : list) total += p.percentage;
    if (total <= 0) return nullptr;
    Engine::GeneralRandom generator = random.NewGeneralRandom();
    const int r = generator.Next(0, static_cast<int>(total > INT_MAX ? INT_MAX : total));
    long long sum = 0;
    for (const Probability& p : list) {
        sum += p.percentage;
        // With weights 50, 30 and 20, r = 49 picks the first (50 >= 50), r = 50 the second (80 >=
        // 51) and r = 80 the third (100 >= 81). An entry of weight 0 is never picked. The result
        // points into the caller's list.
        if (sum >= r + 1LL) return &p;
    }
    return nullptr;
}

void LevelManager::GenerateCustomers(const ItemUpgrade& menu) {
    Engine::Random& random = GetWorld().GetRandom();
    std::vector<Customer>& customers = Game().CustomerManager().CurrentCustomers();
    customers.clear();
    long long weights = 0;
    for (const Probability& p : menu.probabilities) weights += p.item ? p.percentage : 0;
    if (weights <= 0) {
        GetWorld().GetLog().Write("Item upgrade step " + std::to_string(menu.id) + " has no item to order; no customers come.");
        return;
    }
    customers.reserve(menu.customers.size());
    // Only the length of menu.customers counts here: each entry stands for one customer, whose
    // orders are drawn afresh.
    for (std::size_t n = 0; n < menu.customers.size(); ++n) {
        const int k = Extensions::RandomProb(UpgradeManager::OrderPercentages, random);
        Customer& customer = customers.emplace_back();
        customer.orderCount = k + 1;
        customer.orders.resize(static_cast<std::size_t>(k + 1));
        int distinct = 0;
        std::size_t second = 0;
        for (std::size_t i = 0; i < customer.orders.size(); ++i) {
            // Drawn even when the limit below discards it; moving it under that check would take
            // fewer generators from random and change later draws.
            const Probability* p = SelectItemByProbability(menu.probabilities, random);
            if (i > 0 && distinct >= MaxUniqueItem) {
                // The upper bound is exclusive, so r is 1 or 2. Draws A, A, B, C set second = 2 at
                // B, and C is replaced by order 0 (A) or order 2 (B). distinct never exceeds 2, so
                // a larger MaxUniqueItem would stop this branch from running.
                const int r = random.Range(1, 3);
                customer.orders[i] = Order(customer.orders[r == 1 ? 0 : second].item);
                continue;
            }
            // p is not null as long as no weight is negative, because the total was found to be
            // above 0 before the loop.
            customer.orders[i] = Order(p->item);
            if (i == 0) {
                distinct = 1;
            } else if (p->item != customer.orders[0].item) {
                distinct = 2;
                second = i;
            }
        }
    }
    // Each position swaps with one drawn from itself to the end.
    for (std::size_t i = 0; i < customers.size(); ++i) {
        const auto j = static_cast<std::size_t>(random.Range(static_cast<int>(i), static_cast<int>(customers.size())));
        std::swap(customers[i], customers[j]);
    }
    // The target is computed from the player's remainingOrders, so the orders must be assigned
    // first.
    currentPlayer->AssignOrders(customers);
    CalculateTargetDollar(menu);
}

void LevelManager::CalculateTargetDollar(const ItemUpgrade& menu) {
    targetDollar = TargetFor(menu, currentPlayer->remainingOrders.size());
}

int LevelManager::TargetFor(const ItemUpgrade& menu, std::size_t orders) {
    float expected = 0.0f;
    // Two items at 50 percent, priced 10 and 20, give 15 per order; 10 orders with a multiplier of
    // 0.75 make 112.5, returned as 112. Entries without an item add nothing.
    for (const Probability& p : menu.probabilities)
        if (p.item) expected += (static_cast<float>(p.percentage) / 100.0f) * static_cast<float>(p.item->sellPrice);
    return TruncateSaturated(expected * static_cast<float>(orders) * menu.targetDollarMultiplier);
}

void LevelManager::CheckLevelCompleted() {
    if (checkingLevelCompletion) return;
    checkingLevelCompletion = true;
    WatchSeatedCustomers(GetWorld().GetWaits().Token(checkScope));
}

Engine::Async LevelManager::WatchSeatedCustomers(Engine::CancelToken token) {
    Engine::WaitScheduler& waits = GetWorld().GetWaits();
    const CustomerManager& customers = Game().CustomerManager();
    while (!customers.CurrentBehaviors().empty()) co_await waits.Delay(1, token);
    // By now the watch is over and its scope no longer covers the announcement. The handle is kept
    // so that EndPendingCheck can still stop it during this last second.
    resultRoutine = CoroutineHelper::DelayedAction(*this, [this] { AnnounceResult(); }, 1.0f);
}

void LevelManager::EndPendingCheck() {
    ++builds;
    GetWorld().GetWaits().Cancel(checkScope);
    if (resultRoutine) GetWorld().GetRoutines().Stop(resultRoutine);
    resultRoutine = {};
    checkingLevelCompletion = false;
}

void LevelManager::AnnounceResult() {
    // This routine is the one the handle names. Forgetting it first keeps a build started by the
    // event below from stopping the routine while it runs.
    resultRoutine = {};
    InGameUI::SetSHOW_ENVIRONMENT_TEXT_ON_FIRST_START(false);
    // The earnings are paid on a failed day too; the result only decides which state follows.
    Game().EconomyManager().EarnCurrency(CurrencyType::Money, currentEarnedDollar, true);
    const bool won = currentEarnedDollar >= targetDollar;
    Game().AudioManager().Play(won ? AudioManager::WinSound : AudioManager::FailSound);
    // Reported before the event is raised, since the Win handler advances currentLevelNumber.
    GetWorld().System<Engine::Services>().Analytics().GameFinished(won, static_cast<float>(currentEarnedDollar),
                                                              std::to_string(currentLevelNumber));
    const std::uint64_t build = builds;
    EventManager::OnGameStateChanged.Raise(won ? GameState::Win : GameState::Fail);
    // If a handler has already built a new day, the flag belongs to that day and may guard a watch
    // of its own, so it is left alone.
    if (build == builds) checkingLevelCompletion = false;
}

void LevelManager::Validate(const GamePrefabsData* catalogue, std::vector<std::string>& problems) const {
    if (!catalogue) return;
    for (const Level* level : levels) {
        // An empty slot is allowed: GetLevelByOrder treats it like an id with no level.
        if (!level) continue;
        for (std::size_t i = 0; i < level->levelData.size(); ++i) {
            const int id = level->levelData[i].prefabID;
            if (catalogue->Find(id)) continue;
            problems.push_back("Level " + std::to_string(level->levelID) + " (\"" + level->environmentName +
                               "\"): object " + std::to_string(i) + " names template id " + std::to_string(id) +
                               ", which the pool's catalogue lacks.");
        }
    }
}

}  // namespace Tovara
