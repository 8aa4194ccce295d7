// The player's orders, its hand and the next-plate wait.
#include "ServingFixture.h"

namespace Tovara {
namespace {

class ServingPlayerTest : public Testing::ServingFixture {
protected:
    const Item* InHand() const { return player->CurrentPlate() ? player->CurrentPlate()->CurrentItem() : nullptr; }
};

TEST_F(ServingPlayerTest, OrdersAreJoinedInCustomerOrderAndServedFromTheEnd) {
    MakePlayer();
    Item a1 = itemA, a2 = itemB, b1 = itemA;  // three distinct records, two looks
    StartDay({MakeCustomer({&a1, &a2}), MakeCustomer({&b1})}, 3);
    ASSERT_EQ(player->remainingOrders.size(), 3u);
    EXPECT_EQ(player->remainingOrders[0].item, &a1);
    EXPECT_EQ(player->remainingOrders[1].item, &a2);
    EXPECT_EQ(player->remainingOrders[2].item, &b1);

    std::vector<const Item*> served;
    for (int i = 0; i < 3; ++i) {
        served.push_back(InHand());
        TapAndWait();
    }
    EXPECT_EQ(served, (std::vector<const Item*>{&b1, &a2, &a1}));
    EXPECT_EQ(player->sendCount, 3);
}

TEST_F(ServingPlayerTest, ThePlateInHandCarriesTheItemPlacedAsItsRecordSays) {
    MakePlayer({1.0f, 0.0f, -2.0f});
    StartDay({MakeCustomer({&itemB})}, 1);
    PlateBehavior* plate = player->CurrentPlate();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->GetTransform().Position(), glm::vec3(1.0f, 0.0f, -2.0f));
    ItemBehavior* item = plate->CurrentItemBehavior();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetComponent<OPrefabInfo>()->prefabID, kItemB);
    const Engine::Transform& t = item->GetTransform();
    EXPECT_EQ(t.Parent(), &plate->GetTransform());
    EXPECT_EQ(t.LocalPosition(), itemB.localPositionInsidePlate);
    const glm::vec3 right = t.LocalRotation() * glm::vec3(1.0f, 0.0f, 0.0f);  // a quarter turn about up
    EXPECT_NEAR(right.x, 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(right.z), 1.0f, 1e-4f);
    EXPECT_EQ(t.LocalScale(), itemB.localScaleInsidePlate);
    EXPECT_EQ(player->CurrentOrder().item, &itemB);

    // Placed by the level build after the plate was handed out: the plate goes along.
    player->GetTransform().SetPosition({-4.0f, 0.5f, 1.0f});
    world->Step(kFrame);
    EXPECT_EQ(plate->GetTransform().Position(), glm::vec3(-4.0f, 0.5f, 1.0f));
}

TEST_F(ServingPlayerTest, TheNextPlateComesNoSoonerThan40MillisecondsAfterAThrow) {
    MakePlayer();
    StartDay({MakeCustomer({&itemA, &itemB})}, 2);
    Tap();
    EXPECT_EQ(player->CurrentPlate(), nullptr);
    world->Step(0.039f);
    EXPECT_EQ(player->CurrentPlate(), nullptr);
    world->Step(0.002f);
    ASSERT_NE(player->CurrentPlate(), nullptr);
    EXPECT_EQ(InHand(), &itemA);
}

TEST_F(ServingPlayerTest, PlatesStopAtTheOrdersOfTheCustomersInTheRestaurant) {
    MakePlayer();
    StartDay({MakeCustomer({&itemA, &itemA}), MakeCustomer({&itemB, &itemB}), MakeCustomer({&itemA})}, 4);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(player->CurrentPlate(), nullptr) << i;
        TapAndWait();
    }
    Seconds(1.0f);
    EXPECT_EQ(player->CurrentPlate(), nullptr);  // blocked: four sent, four ordered

    // A tap while blocked changes nothing.
    Tap();
    EXPECT_EQ(player->sendCount, 4);
    EXPECT_EQ(player->remainingOrders.size(), 1u);

    player->maxSend += 1;  // a customer sits down
    world->Step(kFrame);
    ASSERT_NE(player->CurrentPlate(), nullptr);
    EXPECT_EQ(InHand(), &itemA);
}

TEST_F(ServingPlayerTest, AfterTheLastOrderTheNextPassServesTheCrashedItemsLatestFirst) {
    MakePlayer();
    StartDay({MakeCustomer({&itemA, &itemA})}, 2);
    // Two crashes recorded before the last order of the pass is thrown.
    player->missedOrders.emplace_back(&itemA);
    player->missedOrders.emplace_back(&itemB);
    TapAndWait();
    Tap();
    player->sendCount -= 2;
    Seconds(0.1f);
    EXPECT_EQ(InHand(), &itemB);
    EXPECT_TRUE(player->missedOrders.empty());
    ASSERT_EQ(player->remainingOrders.size(), 2u);
}

TEST_F(ServingPlayerTest, WithNothingCrashedTheHandStaysEmptyAfterTheLastOrder) {
    MakePlayer();
    StartDay({MakeCustomer({&itemA})}, 5);
    Tap();
    Seconds(2.0f);
    EXPECT_EQ(player->CurrentPlate(), nullptr);
    Tap();  // a tap on an empty hand
    EXPECT_EQ(player->sendCount, 1);
    EXPECT_TRUE(player->remainingOrders.empty());
}

// The customer first in line is the only one who may eat; its crashed plate
// must come back before anybody else's orders, or the whole room waits behind
// it until its patience runs out.
TEST_F(ServingPlayerTest, ACrashedItemGoesOutAgainRightAfterThePlateInHand) {
    MakePlayer();
    StartDay({MakeCustomer({&itemB, &itemB}), MakeCustomer({&itemA})}, 3);
    ASSERT_EQ(InHand(), &itemA);
    TapAndWait();
    ASSERT_EQ(InHand(), &itemB);
    player->OnPlateCrashed(&itemA);  // the first plate broke
    EXPECT_EQ(player->sendCount, 0);
    std::vector<const Item*> served;
    for (int i = 0; i < 3; ++i) {
        served.push_back(InHand());
        TapAndWait();
    }
    EXPECT_EQ(served, (std::vector<const Item*>{&itemB, &itemA, &itemB}));
    EXPECT_EQ(player->sendCount, 3);
    EXPECT_TRUE(player->missedOrders.empty());
}

TEST_F(ServingPlayerTest, ACrashAfterTheLastOrderHandsTheItemOutAgain) {
    MakePlayer();
    StartDay({MakeCustomer({&itemA})}, 5);
    Tap();
    Seconds(2.0f);
    ASSERT_EQ(player->CurrentPlate(), nullptr);  // nothing left: no wait pending
    player->OnPlateCrashed(&itemA);
    Seconds(0.1f);
    EXPECT_EQ(InHand(), &itemA);
    EXPECT_EQ(player->sendCount, 0);
}

TEST_F(ServingPlayerTest, OrdersOfACustomerWhoLeftLeaveTheQueueAndThoseSentAreUnwanted) {
    MakePlayer();
    // Served from the end: A (in hand), then B, then A, then B.
    StartDay({MakeCustomer({&itemB, &itemA}), MakeCustomer({&itemB, &itemA})}, 4);
    ASSERT_EQ(InHand(), &itemA);
    const std::vector<const Item*> left = {&itemA, &itemA, &itemB};
    player->OnOrdersAbandoned(left);
    // One A and the B stay queued behind the plate in hand; the second A is the
    // plate in hand itself, so it counts as unwanted once it is out.
    ASSERT_EQ(player->remainingOrders.size(), 2u);
    EXPECT_EQ(player->remainingOrders[0].item, &itemB);
    EXPECT_EQ(player->remainingOrders[1].item, &itemA);
    EXPECT_EQ(InHand(), &itemA);
    EXPECT_EQ(player->maxSend, 2);  // the two orders taken off will never be sent
    EXPECT_EQ(player->unwantedPlates, (std::vector<const Item*>{&itemA}));

    EXPECT_FALSE(player->TakeUnwantedPlate(&itemB));
    EXPECT_TRUE(player->TakeUnwantedPlate(&itemA));
    EXPECT_FALSE(player->TakeUnwantedPlate(&itemA));  // one plate, taken once
}

TEST_F(ServingPlayerTest, AnUnwantedPlateThatCrashesIsNotSentAgain) {
    MakePlayer();
    StartDay({MakeCustomer({&itemB}), MakeCustomer({&itemA})}, 2);
    TapAndWait();  // A is out
    player->OnOrdersAbandoned(std::vector<const Item*>{&itemA});
    ASSERT_EQ(player->unwantedPlates.size(), 1u);
    player->OnPlateCrashed(&itemA);
    EXPECT_TRUE(player->unwantedPlates.empty());
    ASSERT_EQ(player->remainingOrders.size(), 1u);  // only B, in hand
    EXPECT_EQ(InHand(), &itemB);
    EXPECT_EQ(player->sendCount, 0);
    EXPECT_EQ(player->maxSend, 1);
}

TEST_F(ServingPlayerTest, AWaitPendingWhenTheDayIsRebuiltHandsTheNewDayNothing) {
    MakePlayer();
    StartDay({MakeCustomer({&itemA, &itemB})}, 2);
    Tap();  // the next-plate wait starts
    // The level is cleared and the player comes back for a new day before the
    // wait is over; the new day's first plate is handed out by the rebuild.
    player->GetGameObject().SetActive(false);
    player->GetGameObject().SetActive(true);
    StartDay({MakeCustomer({&itemB, &itemA})}, 2);  // the rebuilt day's orders and first plate
    PlateBehavior* first = player->CurrentPlate();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CurrentItem(), &itemA);
    Seconds(0.5f);
    EXPECT_EQ(player->CurrentPlate(), first);
    EXPECT_EQ(ActivePlates().size(), 2u);  // the old day's thrown plate and the new one in hand
}

TEST_F(ServingPlayerTest, ANewDayRefillsStaminaToTheCurrentStep) {
    MakePlayer();
    SetStaminaStep(40, 0.0f);
    playerStamina->SetCurrent(3.0f);
    player->GetGameObject().SetActive(false);
    player->GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(playerStamina->Current(), 40.0f);
}

}  // namespace
}  // namespace Tovara
