#pragma once
// The player behind the counter. For the day being played it keeps the orders
// still to be sent out, holds one plate at a time carrying the item of the next
// order, and on every accepted tap lets that plate go and arranges for the next
// one. It never sends more plates than the customers already in the restaurant
// ordered. The item of a crashed plate goes out again with the next plate, since
// its customer is usually the one first in line and everyone else waits behind
// it. The orders of a customer who left without eating them leave the queue;
// plates of them already on the belt are counted as unwanted, and the
// dishwasher takes them off.
#include <cstdint>
#include <span>
#include <vector>

#include "Interfaces/IResetable.h"
#include "engine/core/Component.h"
#include "engine/routine/Async.h"
#include "engine/routine/CancelToken.h"

namespace Engine {
class WaitScheduler;
}

namespace Tovara {

class PlateBehavior;
class PlayerStamina;
struct Customer;
struct Item;
struct Order;

class PlayerController : public Engine::Component, public IResetable {
public:
    // The template id under which plates are pooled.
    static constexpr int PlatePrefabID = 3;
    // Pause between a throw and the next plate.
    static constexpr int NextPlateDelayMs = 40;

    PlayerController();
    ~PlayerController() override;

    bool IsInit() const { return isInit; }
    PlayerStamina* Stamina() const { return stamina; }
    void SetStamina(PlayerStamina* value) { stamina = value; }
    // The plate in hand; null from a throw until the next plate is handed out.
    PlateBehavior* CurrentPlate() const { return currentPlate; }
    // The order whose item lies on the plate handed out last (no item before the first).
    Order CurrentOrder() const;

    // Orders still to be sent in this pass, always served from the end. They
    // are copies of the customers' orders (an order only names its item).
    std::vector<Order> remainingOrders;
    // Orders held over to the next pass, served once remainingOrders runs out.
    std::vector<Order> missedOrders;
    // Items of plates out on the belt (or in hand) that nobody in the room
    // wants any more, one entry per plate.
    std::vector<const Item*> unwantedPlates;
    // Plates sent in this level and not crashed.
    int sendCount = 0;
    // Orders of the customers that are in the restaurant so far.
    int maxSend = 0;

    // One-time wiring of a fresh copy.
    void Initialize();
    // Start of a new day: the day's orders and first plate, full stamina.
    void ResetBehaviour() override;
    // Joins the customers' orders, in customer order, and hands out the first plate.
    void AssignOrders(std::span<const Customer> customers);
    // Prepares a plate with the order's item in the player's hand.
    void GetPlate(const Order& order);
    bool CanThrow() const;
    // Tap handler.
    void OnThrow();
    // Starts the wait for the next plate and returns at once.
    void CheckIsStillNeedForPlate();

    // A plate with this item broke before reaching the belt: the item is sent
    // again right after the plate in hand (or as the next plate), unless that
    // plate was one nobody wanted.
    void OnPlateCrashed(const Item* item);
    // A customer left with these orders open: they leave the queue (the ones
    // served soonest first), and those already sent count as unwanted plates.
    void OnOrdersAbandoned(std::span<const Item* const> items);
    // Whether a full plate with this item is one nobody wants; if so it is
    // taken off the count (the caller sends that plate to the dishwasher).
    bool TakeUnwantedPlate(const Item* item);
    // Empties the day's queue, counts and unwanted plates.
    void ClearOrders();

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Engine::Async WaitForNextPlate(Engine::WaitScheduler& waits, Engine::CancelToken token);
    void HandOutNextPlate();
    // Removes the soonest-served order of `item` that is not the plate in hand.
    bool RemoveQueuedOrder(std::vector<Order>& orders, const Item* item, bool holdsBack);
    // Ends a pending next-plate wait, so that it never acts on a later day.
    void CancelPendingPlate();

    bool isInit = false;
    PlayerStamina* stamina = nullptr;
    PlateBehavior* currentPlate = nullptr;
    const Item* currentOrderItem = nullptr;  // the item of the order on the plate handed out last
    std::uint32_t waitScope = 0;
    bool waitingForPlate = false;  // a next-plate wait is pending
};

}  // namespace Tovara
