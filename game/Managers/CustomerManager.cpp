/*
 * Feeds a day's customers to the level's seats. SetSitPoints seats a random first batch at once
 * and then restarts the coroutine that sends the rest on foot, so the batch can only use customers
 * already in the list. Both paths take from the back of currentCustomers, get a pooled body and
 * look from TakeCustomer, and pop the moved-from entry afterwards. The first batch is added to
 * currentCustomerBehaviors here; walking customers are not.
 */
#include "Managers/CustomerManager.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "Data/Object/OPrefabInfo.h"
#include "Gameplay/Customer/CustomerBehavior.h"
#include "Gameplay/Customer/SitPoint.h"
#include "Gameplay/Player/PlayerController.h"
#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "Managers/PoolManager.h"
#include "Managers/UIManager.h"
#include "UI/UIs/InGameUI.h"
#include "engine/core/World.h"

namespace Tovara {

namespace {
// Starting capacities, not limits: the vectors still grow past them.
constexpr std::size_t kSeatCapacity = 16;
constexpr std::size_t kSeatedCapacity = 32;
}  // namespace

CustomerManager::CustomerManager() {
    _sitPoints.reserve(kSeatCapacity);
    currentCustomerBehaviors.reserve(kSeatedCapacity);
}

void CustomerManager::SetSitPoints(std::vector<SitPoint*> sitPoints) {
    _sitPoints = std::move(sitPoints);
    lastCustomerBehaviorId = 0;
    GenerateFirstCustomers();
    Engine::RoutineScheduler& routines = GetWorld().GetRoutines();
    // Stops the previous level's coroutine, which would otherwise go on taking customers from the
    // same list.
    if (_generateRoutine) routines.Stop(_generateRoutine);
    _generateRoutine = routines.Start(*this, GenerateWhileEmptyAndHave());
}

void CustomerManager::FindSitPoints() { SetSitPoints(GetWorld().FindObjectsOfType<SitPoint>()); }

void CustomerManager::RemoveBehavior(const CustomerBehavior& behavior) {
    // Matches by address; erasing shifts the later entries down, which keeps the seating order.
    const auto it = std::find(currentCustomerBehaviors.begin(), currentCustomerBehaviors.end(), &behavior);
    if (it != currentCustomerBehaviors.end()) currentCustomerBehaviors.erase(it);
}

void CustomerManager::GenerateFirstCustomers() {
    // With 4 seats Range(1, 5) draws 1 to 4, the upper bound being exclusive.
    const int batch = GetWorld().GetRandom().Range(1, static_cast<int>(_sitPoints.size()) + 1);
    // A day with fewer customers than the batch drawn seats those it has.
    for (int i = 0; i < batch && !currentCustomers.empty(); ++i) {
        SitPoint* seat = FindEmptySitPoint();
        if (!seat) break;
        OPrefabInfo* visual = nullptr;
        CustomerBehavior& behaviour = TakeCustomer(visual);
        Customer& customer = currentCustomers.back();
        currentCustomerBehaviors.push_back(&behaviour);
        // orderCount is read here because the customer is handed over by move just below.
        if (PlayerController* player = GameManager::Instance->LevelManager().CurrentPlayer())
            player->maxSend += customer.orderCount;
        behaviour.LinkAndSetup(*visual, std::move(customer), *seat);
        currentCustomers.pop_back();
    }
    GameManager::Instance->LevelManager().CheckLevelCompleted();
}

Engine::Routine CustomerManager::GenerateWhileEmptyAndHave() {
    Engine::Random& random = GetWorld().GetRandom();
    co_await Engine::WaitUntil{[] { return GameManager::Instance->CurrentState() == GameState::InGame; }};
    co_await Engine::WaitForSeconds{random.Range(minWaitAfterNewGameStarted, maxWaitAfterNewGameStarted)};
    UpdateRemainingCustomers();
    while (!currentCustomers.empty()) {
        // At least one frame passes between finding the seat and sending the
        // customer; a seat taken or gone meanwhile is searched for again.
        SitPoint* seat = nullptr;
        do {
            seat = FindEmptySitPoint();
            co_await Engine::NextFrame{};
        } while (!seat || seat->isFull || !seat->IsActiveAndEnabled());
        // The list may have been emptied while the loop waited for a seat, and back() on an empty
        // vector is undefined.
        if (currentCustomers.empty()) break;

        OPrefabInfo* visual = nullptr;
        CustomerBehavior& behaviour = TakeCustomer(visual);
        behaviour.ComeFromSpawnPoint(*visual, std::move(currentCustomers.back()), *seat);
        currentCustomers.pop_back();
        co_await Engine::WaitForSeconds{random.Range(minWaitBetweenSpawns, maxWaitBetweenSpawns)};
    }
    co_await Engine::NextFrame{};
}

CustomerBehavior& CustomerManager::TakeCustomer(OPrefabInfo*& visual) {
    const int id = GetRandomCustomerID(customerIDRange);
    PoolManager& pool = GameManager::Instance->PoolManager();
    OPrefabInfo* body = pool.GetFromPool(BehaviorPrefabID);
    visual = pool.GetFromPool(id);
    auto* behaviour = body->GetComponent<CustomerBehavior>();
    if (!behaviour) throw std::runtime_error("The customer body template (500) carries no CustomerBehavior.");
    // Numbers rise from 0 after each SetSitPoints, in the order customers are taken, first batch
    // included.
    behaviour->SetIndex(lastCustomerBehaviorId++);
    return *behaviour;
}

SitPoint* CustomerManager::FindEmptySitPoint() const {
    for (SitPoint* seat : _sitPoints)
        if (!seat->isFull && seat->IsActiveAndEnabled()) return seat;
    return nullptr;
}

int CustomerManager::GetRandomCustomerID(const CustomerIDRange& range) {
    // A reversed range yields its min without drawing.
    if (range.max < range.min) return range.min;
    // The upper bound is exclusive, so ids 3 to 5 are drawn with a bound of 6; INT_MAX is kept as
    // it is because adding 1 would overflow.
    const int maxExclusive = range.max == INT_MAX ? INT_MAX : range.max + 1;
    return GetWorld().GetRandom().Range(range.min, maxExclusive);
}

// Compares the values, not the keys: the pairs (1, 7) and (2, 4) give 4.
int CustomerManager::GetLowestIdInBehaviors(std::span<const std::pair<int, int>> dict) {
    int lowest = INT_MAX;
    for (const auto& [key, value] : dict) lowest = std::min(lowest, value);
    return lowest;
}

void CustomerManager::UpdateRemainingCustomers() {
    if (InGameUI* screen = GameManager::Instance->UIManager().inGameUI)
        screen->UpdateRemainingCustomers(static_cast<int>(currentCustomers.size()));
}

}  // namespace Tovara
