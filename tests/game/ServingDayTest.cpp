// Serving within days built by the level manager: the player and the serving
// path are level objects, the orders come from the day's draw.
#include "Data/Level.h"
#include "Data/Object/OSplineData.h"
#include "Data/Object/OTransformData.h"
#include "Data/Upgrades/ItemUpgrade.h"
#include "Managers/CustomerManager.h"
#include "ServingFixture.h"

namespace Tovara {
namespace {

class ServingDayTest : public Testing::ServingFixture {
protected:
    static constexpr int kPlayerID = 10;
    static constexpr int kPathID = 11;
    static constexpr glm::vec3 kPlayerSpot{2.0f, 0.0f, -1.0f};

    void AddTemplates() override {
        AddTemplate("Player", kPlayerID, 1, [](Engine::GameObject& o) {
            o.AddComponent<OTransformData>();
            o.AddComponent<PlayerStamina>();
            o.AddComponent<PlayerController>();
        });
        AddTemplate("ServingPath", kPathID, 1, [](Engine::GameObject& o) {
            auto& computer = o.AddComponent<Engine::SplineComputer>();
            o.AddComponent<OSplineData>().computer = &computer;
        });
        ObjectData player;
        player.prefabID = kPlayerID;
        player.transformData.position = kPlayerSpot;
        ObjectData path;
        path.prefabID = kPathID;
        path.splineData.points = {{0.0f, 0.0f, 10.0f}, {40.0f, 0.0f, 10.0f}};
        restaurant.levelData = {player, path};
        menu.customers.resize(3);
        menu.probabilities = {Probability{"A", &itemA, 100}};
    }

    void BeforeStartup() override {
        ServingFixture::BeforeStartup();
        level().levels = {&restaurant};
        upgrades().itemUpgrades = {&menu};
    }

    PlayerController& DayPlayer() {
        PlayerController* p = level().CurrentPlayer();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    void Restart() {
        EventManager::OnGameStateChanged.Raise(GameState::Menu);
        EventManager::OnGameStateChanged.Raise(GameState::InGame);
    }
    int ActiveItems() const {
        int n = 0;
        for (OPrefabInfo* copy : game->PoolManager().Copies())
            n += (copy->prefabID == kItemA || copy->prefabID == kItemB) && copy->GetGameObject().ActiveSelf();
        return n;
    }

    Level restaurant;
    ItemUpgrade menu;
};

TEST_F(ServingDayTest, TheDayStartsWithItsOrdersAndTheFirstPlateInThePlayersHand) {
    world->Step(kFrame);
    PlayerController& p = DayPlayer();
    EXPECT_EQ(p.GetTransform().Position(), kPlayerSpot);
    int orders = 0;
    for (const Customer& c : game->CustomerManager().CurrentCustomers()) orders += c.orderCount;
    EXPECT_EQ(static_cast<int>(p.remainingOrders.size()), orders);
    ASSERT_NE(p.CurrentPlate(), nullptr);
    EXPECT_EQ(p.CurrentPlate()->CurrentItem(), &itemA);
    EXPECT_EQ(p.CurrentPlate()->GetTransform().Position(), kPlayerSpot);
    EXPECT_FLOAT_EQ(p.Stamina()->Current(), 100.0f);
    EXPECT_EQ(ActivePlates().size(), 1u);
}

TEST_F(ServingDayTest, ARestartDuringTheNextPlateWaitLeavesOnlyTheNewDaysPlate) {
    EventManager::OnGameStateChanged.Raise(GameState::InGame);
    PlayerController& p = DayPlayer();
    p.maxSend = 10;  // as if customers were seated
    Tap();
    Steps(2);  // the plate flies; the next one is 40 ms away
    ASSERT_EQ(p.CurrentPlate(), nullptr);
    Restart();
    ASSERT_EQ(&DayPlayer(), &p);  // the same pooled copy, reset for the new day
    PlateBehavior* first = p.CurrentPlate();
    ASSERT_NE(first, nullptr);
    Seconds(0.5f);
    EXPECT_EQ(p.CurrentPlate(), first);
    EXPECT_EQ(ActivePlates(), (std::vector<PlateBehavior*>{first}));
    EXPECT_EQ(ActiveItems(), 1);
    EXPECT_EQ(p.sendCount, 0);
}

TEST_F(ServingDayTest, ARestartDropsTheReturnsPendingForBrokenPlatesAndItems) {
    level().SetCurrentSpline(nullptr);
    EventManager::OnGameStateChanged.Raise(GameState::InGame);
    PlayerController& p = DayPlayer();
    PlateBehavior& plate = *p.CurrentPlate();
    plate.OnCrack();  // broken in the hand: plate and item are due back in 1.5 s
    const std::size_t routinesBefore = world->GetRoutines().Count();
    Restart();
    EXPECT_LT(world->GetRoutines().Count(), routinesBefore);
    // Lend every idle plate, the broken one among them, as a busy new day would.
    while (pool().IdleCount(PlayerController::PlatePrefabID) > 0) pool().GetFromPool(PlayerController::PlatePrefabID);
    ASSERT_TRUE(plate.GetGameObject().ActiveSelf());
    Seconds(2.0f);
    EXPECT_TRUE(plate.GetGameObject().ActiveSelf());  // its old return never came
    EXPECT_EQ(ActiveItems(), 1);
}

}  // namespace
}  // namespace Tovara
