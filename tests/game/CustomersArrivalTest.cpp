// The customer manager's flow and a customer's arrival: the first batch, the
// spawn routine, walking in and sitting down, and visits that end under a
// restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <glm/gtx/norm.hpp>

#include "CustomersFixture.h"

namespace Tovara {
namespace {

using Keys = Constants::AnimationKeys::Customer;

class CustomersArrivalTest : public Testing::CustomersFixture {
protected:
    // The body now walking in (present, not yet seated), or null.
    CustomerBehavior* Walker() {
        for (CustomerBehavior* c : Present())
            if (!c->IsSitting() && c->currentSitPoint && c->currentSitPoint->sitting == c) return c;
        return nullptr;
    }
    double Now() { return world->GetTime().Time(); }
};

TEST_F(CustomersArrivalTest, TheFirstBatchSeatsOneToEverySeatEquallyOftenInSeatingOrderFromTheEndOfTheList) {
    BootCustomers();
    std::array<int, 4> batchSizes{};
    int waving = 0;
    int greeted = 0;
    int seatedInAll = 0;
    constexpr int kDays = 300;
    for (int day = 0; day < kDays; ++day) {
        playerController->maxSend = 0;
        // Order counts 1, 2, 1, 3: the last record is seated first.
        StartDay({Make({itemA}), Make({itemA, itemA}), Make({itemB}), Make({itemA, itemB, itemB})});
        const std::vector<CustomerBehavior*>& seated = Seated();
        ASSERT_GE(seated.size(), 1u);
        ASSERT_LE(seated.size(), 3u);
        ++batchSizes[seated.size()];
        seatedInAll += static_cast<int>(seated.size());
        EXPECT_EQ(Customers().CurrentCustomers().size(), 4u - seated.size());
        const std::array<int, 3> expectedCounts{3, 1, 2};
        int orders = 0;
        for (std::size_t k = 0; k < seated.size(); ++k) {
            CustomerBehavior& c = *seated[k];
            EXPECT_EQ(c.Index(), static_cast<int>(k));
            EXPECT_EQ(c.me.orderCount, expectedCounts[k]);
            EXPECT_EQ(c.currentSitPoint, Seats()[k]);  // the first free seat each time
            EXPECT_EQ(Seats()[k]->sitting, &c);
            EXPECT_TRUE(Seats()[k]->isFull);
            EXPECT_TRUE(c.IsSitting());
            EXPECT_TRUE(Shown(*Seats()[k]));
            EXPECT_LT(glm::distance2(c.GetTransform().Position(), Seats()[k]->GetTransform().Position()), 1e-8f);
            EXPECT_TRUE(c.eatCollider->Enabled());  // servable at once
            EXPECT_NE(c.EatHand(), nullptr);
            orders += c.me.orderCount;
            waving += State(c) == Keys::Waving;
            greeted += State(c) == Keys::Waving || State(c) == Keys::Waving2;
        }
        EXPECT_EQ(playerController->maxSend, orders);
        EXPECT_TRUE(Levels().CheckingLevelCompletion());
    }
    EXPECT_EQ(batchSizes[0], 0);
    for (int size = 1; size <= 3; ++size) {
        EXPECT_GT(batchSizes[size], kDays / 3 - 45) << size;
        EXPECT_LT(batchSizes[size], kDays / 3 + 45) << size;
    }
    EXPECT_EQ(greeted, seatedInAll);
    EXPECT_GT(waving, greeted / 2 - greeted / 8);
    EXPECT_LT(waving, greeted / 2 + greeted / 8);
}

TEST_F(CustomersArrivalTest, AFirstBatchLargerThanTheDaySeatsTheCustomersThereAre) {
    BootCustomers();
    for (std::size_t customers : {0u, 1u, 2u}) {
        for (int day = 0; day < 20; ++day) {
            std::vector<Customer> list(customers, Make({itemA}));
            StartDay(std::move(list));
            EXPECT_LE(Seated().size(), customers);
            EXPECT_GE(Seated().size(), std::min<std::size_t>(customers, 1));
            EXPECT_EQ(Seated().size() + Customers().CurrentCustomers().size(), customers);
            EXPECT_EQ(Present().size(), Seated().size());
        }
    }
}

TEST_F(CustomersArrivalTest, WalkersComeOnlyInPlayAfterTheWaitAndOnlyToAFreedSeat) {
    seats = 1;
    waitAfterStart = 1.0f;
    waitBetweenSpawns = 4.0f;
    BootCustomers();
    StartDay({Make({itemB}), Make({itemA, itemA}), Make({itemA})});
    ASSERT_EQ(Seated().size(), 1u);
    CustomerBehavior* first = Seated()[0];

    // In the menu nothing is sent, even to a free seat.
    first->Repool();
    EXPECT_FALSE(Seats()[0]->isFull);
    Steps(Seconds(5));
    EXPECT_EQ(Present().size(), 0u);

    // In play the first walker comes the frame after the wait.
    Play();
    const double playStart = Now();
    ASSERT_TRUE(StepUntil([&] { return Walker() != nullptr; }));
    const double firstSent = Now();
    EXPECT_GE(firstSent - playStart, 1.0);
    EXPECT_LE(firstSent - playStart, 1.0 + 3 * kFrame);
    CustomerBehavior* walker = Walker();
    EXPECT_EQ(walker->Index(), 1);  // numbers go on from the first batch
    EXPECT_EQ(walker->me.orderCount, 2);
    EXPECT_EQ(Remaining(), "2");  // refreshed when sending begins

    // The seat is reserved, so the next one waits for it and for the pause.
    ASSERT_TRUE(StepUntil([&] { return walker->IsSitting(); }));
    walker->currentDuration = 0.01f;  // leaves angry 2 s from now, before the pause is over
    ASSERT_TRUE(StepUntil([&] { return !Seats()[0]->isFull; }));
    const double freed = Now();
    EXPECT_LT(freed - firstSent, 4.0);
    ASSERT_TRUE(StepUntil([&] { return Walker() != nullptr; }));
    EXPECT_GE(Now() - firstSent, 4.0);
    EXPECT_LE(Now() - firstSent, 4.0 + 3 * kFrame);
    EXPECT_EQ(Walker()->Index(), 2);
    EXPECT_TRUE(Customers().CurrentCustomers().empty());
}

TEST_F(CustomersArrivalTest, AWalkerCountsOnlyOnceSeatedAndIsServableFromOnePointSixSecondsLater) {
    seats = 1;
    waitAfterStart = 0.5f;
    BootCustomers();
    StartDay({Make({itemA, itemB}), Make({itemA})});
    Seated()[0]->Repool();  // frees the only seat for the walker
    playerController->maxSend = 1;
    Play();
    ASSERT_TRUE(StepUntil([&] { return Walker() != nullptr; }));
    CustomerBehavior& c = *Walker();
    SitPoint& seat = *Seats()[0];

    Steps(5);
    EXPECT_FALSE(c.IsSitting());
    EXPECT_TRUE(Seated().empty());
    EXPECT_EQ(playerController->maxSend, 1);
    EXPECT_FALSE(Shown(seat));
    EXPECT_FALSE(c.eatCollider->Enabled());
    EXPECT_EQ(State(c), Keys::Walking);
    EXPECT_FLOAT_EQ(seat.fillImage->fillAmount, 1.0f);  // a full bar while walking in

    // Arrival is judged within 0.2 units, and the customer is snapped onto the seat.
    ASSERT_TRUE(StepUntil([&] { return c.IsSitting(); }));
    EXPECT_EQ(c.GetTransform().Position(), seat.GetTransform().Position());
    EXPECT_TRUE(Shown(seat));
    EXPECT_EQ(playerController->maxSend, 3);
    ASSERT_EQ(Seated().size(), 1u);
    EXPECT_EQ(Seated()[0], &c);
    EXPECT_EQ(Remaining(), "0");
    EXPECT_TRUE(State(c) == Keys::Waving || State(c) == Keys::Waving2);

    Steps(Seconds(1.6f) - 2);
    EXPECT_FALSE(c.eatCollider->Enabled());
    Steps(3);
    EXPECT_TRUE(c.eatCollider->Enabled());
}

TEST_F(CustomersArrivalTest, AWalkWatchNeverActsOnALaterVisitOfTheSameBody) {
    seats = 1;
    bodies = 1;
    waitAfterStart = 0.0f;
    BootCustomers();
    StartDay({Make({itemB}), Make({itemA})});
    CustomerBehavior* body = Seated()[0];
    body->Repool();
    Play();
    ASSERT_TRUE(StepUntil([&] { return Walker() != nullptr; }));
    ASSERT_EQ(Walker(), body);  // the one body walks in...
    Steps(Seconds(0.3f));

    // ...and the day restarts under it: the same body is seated by the new day,
    // right on the point its old watch was waiting for.
    playerController->maxSend = 0;
    StartDay({Make({itemA, itemA, itemB})});
    ASSERT_EQ(Seated().size(), 1u);
    ASSERT_EQ(Seated()[0], body);
    Steps(Seconds(1));
    EXPECT_EQ(Seated().size(), 1u);
    EXPECT_EQ(playerController->maxSend, 3);
    EXPECT_TRUE(body->eatCollider->Enabled());
    EXPECT_TRUE(body->GetGameObject().ActiveInHierarchy());
}

TEST_F(CustomersArrivalTest, ARestartReturnsEveryCustomerAndTheResultFollowsTheRebuiltDaysLastCustomer) {
    seats = 3;
    waitAfterStart = 0.0f;
    waitBetweenSpawns = 0.2f;
    BootCustomers();
    StartDay({Make({itemA}), Make({itemA}), Make({itemA}), Make({itemA}), Make({itemB})});
    Play();
    ASSERT_TRUE(StepUntil([&] { return Walker() != nullptr; }));
    ASSERT_FALSE(Seated().empty());

    // Restart in the middle of the day.
    StartDay({Make({itemB})});
    Play();
    ASSERT_EQ(Seated().size(), 1u);
    EXPECT_EQ(Present().size(), 1u);  // nobody of the old day is left in the restaurant
    EXPECT_EQ(Pool().IdleCount(CustomerManager::BehaviorPrefabID), static_cast<std::size_t>(bodies) - 1);
    for (SitPoint* seat : Seats())
        EXPECT_EQ(seat->isFull, seat->sitting == Seated()[0]);

    Seated()[0]->currentDuration = 0.01f;
    ASSERT_TRUE(StepUntil([&] { return Seated().empty(); }));
    EXPECT_EQ(game->CurrentState(), GameState::InGame);
    Steps(Seconds(1) - 2);
    EXPECT_EQ(game->CurrentState(), GameState::InGame);
    Steps(3);
    EXPECT_TRUE(game->CurrentState() == GameState::Win || game->CurrentState() == GameState::Fail);
}

}  // namespace
}  // namespace Tovara
