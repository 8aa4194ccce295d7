#include "Gameplay/Player/PlayerController.h"

#include <algorithm>

#include "Data/Customer.h"
#include "Data/Item.h"
#include "Data/Object/OPrefabInfo.h"
#include "Data/Order.h"
#include "Gameplay/Item/ItemBehavior.h"
#include "Gameplay/Plate/PlateBehavior.h"
#include "Gameplay/Player/PlayerStamina.h"
#include "Managers/EventManager.h"
#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "Managers/PoolManager.h"
#include "engine/core/World.h"

namespace Tovara {

namespace {
// Room for a day's orders, so that a day does not grow the lists.
constexpr std::size_t kOrderCapacity = 128;
}  // namespace

PlayerController::PlayerController() = default;
PlayerController::~PlayerController() = default;

Order PlayerController::CurrentOrder() const { return Order(currentOrderItem); }

void PlayerController::OnEnable() {
    if (isInit) ResetBehaviour();
    else Initialize();
}

void PlayerController::OnDisable() { CancelPendingPlate(); }

void PlayerController::LateUpdate() {
    // The day's first plate is handed out while the player still stands at its
    // idle place in the pool; the level build then moves the player. The plate
    // in hand goes with it (a plate broken in the hand stays where it broke).
    if (currentPlate && !currentPlate->IsCracked()) currentPlate->GetTransform().SetPosition(GetTransform().Position());
}

void PlayerController::Initialize() {
    remainingOrders.reserve(kOrderCapacity);
    missedOrders.reserve(kOrderCapacity);
    unwantedPlates.reserve(kOrderCapacity);
    waitScope = GetWorld().GetWaits().CreateScope();

    EventManager::OnTap.Subscribe(this, &PlayerController::OnThrow);
    stamina = GetComponent<PlayerStamina>();
    if (stamina) stamina->Initialize(*this);
    GameManager::Instance->LevelManager().SetCurrentPlayer(this);
    isInit = true;
}

void PlayerController::ResetBehaviour() {
    // A wait left over from the previous day must not hand that day a plate:
    // the day's first plate is handed out below.
    CancelPendingPlate();
    currentPlate = nullptr;
    GameManager::Instance->LevelManager().SetCurrentPlayer(this);
    if (stamina) stamina->SetCurrent(stamina->MaxStamina());
}

void PlayerController::AssignOrders(std::span<const Customer> customers) {
    remainingOrders.clear();
    for (const Customer& customer : customers)
        remainingOrders.insert(remainingOrders.end(), customer.orders.begin(), customer.orders.end());
    if (!remainingOrders.empty()) GetPlate(remainingOrders.back());
}

void PlayerController::GetPlate(const Order& order) {
    PoolManager& pool = GameManager::Instance->PoolManager();
    OPrefabInfo* plateInfo = pool.GetFromPool(PlatePrefabID);
    if (!plateInfo) return;
    currentPlate = plateInfo->GetComponent<PlateBehavior>();
    currentPlate->ResetBehavior(GetTransform().Position());

    OPrefabInfo* itemInfo = pool.GetFromPool(order.item->prefabId);
    ItemBehavior* item = itemInfo ? itemInfo->GetComponent<ItemBehavior>() : nullptr;
    if (itemInfo) {
        Engine::Transform& itemTransform = itemInfo->GetTransform();
        itemTransform.SetParent(&currentPlate->GetTransform());
        itemTransform.SetLocalPosition(order.item->localPositionInsidePlate);
        itemTransform.SetLocalEulerAngles(order.item->localEulerInsidePlate);
        itemTransform.SetLocalScale(order.item->localScaleInsidePlate);
    }

    currentOrderItem = order.item;
    currentPlate->SetCurrentItemBehavior(item);
    currentPlate->SetCurrentItem(order.item);
}

bool PlayerController::CanThrow() const { return !remainingOrders.empty() && sendCount < maxSend; }

void PlayerController::OnThrow() {
    if (!CanThrow()) return;
    ++sendCount;
    remainingOrders.pop_back();
    currentPlate = nullptr;
    CheckIsStillNeedForPlate();
}

void PlayerController::CheckIsStillNeedForPlate() {
    waitingForPlate = true;
    Engine::WaitScheduler& waits = GetWorld().GetWaits();
    WaitForNextPlate(waits, waits.Token(waitScope));
}

Engine::Async PlayerController::WaitForNextPlate(Engine::WaitScheduler& waits, Engine::CancelToken token) {
    co_await waits.Delay(NextPlateDelayMs, token);
    // Blocked until a customer sits down (raising maxSend) or a plate crashes
    // (lowering sendCount); tested once per frame.
    while (sendCount >= maxSend) co_await waits.Delay(1, token);
    waitingForPlate = false;
    HandOutNextPlate();
}

void PlayerController::HandOutNextPlate() {
    if (remainingOrders.empty()) {
        // Next pass: the crashed items, the most recent crash first.
        std::swap(remainingOrders, missedOrders);
        missedOrders.clear();
    }
    if (!remainingOrders.empty()) GetPlate(remainingOrders.back());
}

void PlayerController::CancelPendingPlate() {
    if (waitScope != 0) GetWorld().GetWaits().Cancel(waitScope);
    waitingForPlate = false;
}

void PlayerController::OnPlateCrashed(const Item* item) {
    sendCount -= 1;
    if (TakeUnwantedPlate(item)) {
        // Nobody wanted it: it is not sent again, and its send no longer counts.
        maxSend -= 1;
        return;
    }
    const auto at = currentPlate ? remainingOrders.end() - 1 : remainingOrders.end();
    remainingOrders.emplace(at, item);
    // With the hand empty and no wait pending, the day had run out of plates.
    if (!currentPlate && !waitingForPlate) CheckIsStillNeedForPlate();
}

void PlayerController::OnOrdersAbandoned(std::span<const Item* const> items) {
    for (const Item* item : items) {
        if (RemoveQueuedOrder(remainingOrders, item, currentPlate != nullptr) ||
            RemoveQueuedOrder(missedOrders, item, false))
            maxSend -= 1;  // never to be sent: the room's capacity shrinks with it
        else
            unwantedPlates.push_back(item);  // in hand or out on the belt already
    }
}

bool PlayerController::RemoveQueuedOrder(std::vector<Order>& orders, const Item* item, bool holdsBack) {
    // Served from the end: search from there, past the plate in hand.
    auto begin = orders.rbegin();
    if (holdsBack && begin != orders.rend()) ++begin;
    const auto found = std::find_if(begin, orders.rend(), [item](const Order& order) { return order.Contains(item); });
    if (found == orders.rend()) return false;
    orders.erase(std::next(found).base());
    return true;
}

bool PlayerController::TakeUnwantedPlate(const Item* item) {
    const auto found = std::find(unwantedPlates.begin(), unwantedPlates.end(), item);
    if (found == unwantedPlates.end()) return false;
    unwantedPlates.erase(found);
    return true;
}

void PlayerController::ClearOrders() {
    sendCount = 0;
    maxSend = 0;
    remainingOrders.clear();
    missedOrders.clear();
    unwantedPlates.clear();
}

}  // namespace Tovara
