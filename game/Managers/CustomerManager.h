#pragma once
// Brings a level's customers into the restaurant. When the level's seats are
// known it seats a first batch at once; while the day is played it sends the
// rest one at a time from the entrance of a free seat, with a random pause
// between them, until the day's list of customers is used up.
#include <span>
#include <utility>
#include <vector>

#include "Data/Customer.h"
#include "Gameplay/Customer/CustomerIDRange.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace Tovara {

class CustomerBehavior;
class OPrefabInfo;
class SitPoint;

class CustomerManager : public Engine::Component {
public:
    // Template id of the customer body, the pooled object carrying CustomerBehavior.
    static constexpr int BehaviorPrefabID = 500;

    // Authored, seconds of game time.
    float minWaitAfterNewGameStarted = 0.0f;  // before the first walking customer of a day
    float maxWaitAfterNewGameStarted = 0.0f;
    float minWaitBetweenSpawns = 0.0f;  // after each walking customer is sent
    float maxWaitBetweenSpawns = 0.0f;
    // Authored: the template ids of the customer looks.
    CustomerIDRange customerIDRange;

    // The arrival number the next customer sent gets.
    int lastCustomerBehaviorId = 0;

    CustomerManager();

    void Initialize() {}

    // The seats of the current level. Assigning them starts the level's
    // customer flow: the first batch is seated and the spawn routine restarts.
    const std::vector<SitPoint*>& SitPoints() const { return _sitPoints; }
    void SetSitPoints(std::vector<SitPoint*> sitPoints);

    // The day's customers not sent yet; taken from the end.
    std::vector<Customer>& CurrentCustomers() { return currentCustomers; }
    void SetCurrentCustomers(std::vector<Customer> customers) { currentCustomers = std::move(customers); }
    // The customers seated at a table that have not started to leave, in the
    // order they sat down.
    std::vector<CustomerBehavior*>& CurrentBehaviors() { return currentCustomerBehaviors; }
    const std::vector<CustomerBehavior*>& CurrentBehaviors() const { return currentCustomerBehaviors; }
    // Takes a customer off CurrentBehaviors, if it is there.
    void RemoveBehavior(const CustomerBehavior& behavior);

    // Collects the seats of the level just built (active seats, in scene order).
    void FindSitPoints();
    // Seats the first batch: as many customers as drawn, at most one per seat
    // and at most as many as the day has.
    void GenerateFirstCustomers();
    // Sends the remaining customers once the day is played.
    Engine::Routine GenerateWhileEmptyAndHave();
    // The first seat, in SitPoints order, that is free and in the scene; or null.
    SitPoint* FindEmptySitPoint() const;
    // Uniform from range.min to range.max, both included.
    int GetRandomCustomerID(const CustomerIDRange& range);
    // The smallest value of a map from int to int (given as its key/value
    // pairs); the largest int when it is empty.
    static int GetLowestIdInBehaviors(std::span<const std::pair<int, int>> dict);

    // Shows how many customers are still to come.
    void UpdateRemainingCustomers();

private:
    // Takes a body and a look from the pool and numbers the customer.
    CustomerBehavior& TakeCustomer(OPrefabInfo*& visual);

    std::vector<SitPoint*> _sitPoints;
    std::vector<Customer> currentCustomers;
    std::vector<CustomerBehavior*> currentCustomerBehaviors;
    Engine::RoutineHandle _generateRoutine;
};

}  // namespace Tovara
