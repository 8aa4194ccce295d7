#pragma once
// A booted game whose level is a row of seats, with customer bodies, two
// looks, the two customer effects and the floating text built in code, and an
// in-game screen that remembers what it was told. Days are driven by filling
// the customer manager's list and raising the states.
#include <string>
#include <vector>

#include "Data/Customer.h"
#include "Gameplay/Customer/CustomerBehavior.h"
#include "Gameplay/Customer/SitPoint.h"
#include "Gameplay/Item/ItemBehavior.h"
#include "Gameplay/Player/PlayerController.h"
#include "Gameplay/Player/PlayerStamina.h"
#include "LevelsFixture.h"
#include "Managers/CustomerManager.h"
#include "Managers/DynamicText.h"
#include "Managers/UIManager.h"
#include "UI/UIs/InGameUI.h"
#include "Util/Constants.h"
#include "engine/ui/Text.h"
#include "Data/Object/OTransformData.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Tovara::Testing {

class CustomersFixture : public LevelsFixture {
protected:
    static constexpr int kSeatID = 50;
    static constexpr int kFoodID = 20;  // the food on a plate
    static constexpr int kLookA = 600;
    static constexpr int kLookB = 601;
    static constexpr float kSeatSpacing = 3.0f;
    static constexpr float kEntranceDistance = 6.0f;  // the entrance stands this far behind its seat
    static constexpr float kWalkSpeed = 6.0f;

    void SetUp() override {
        LevelsFixture::SetUp();
        for (int look : {kLookA, kLookB}) AddTemplate(look, 3, BuildLook);
        AddVisitTemplates(3);
        AddTemplate(kSeatID, 4, [this](Engine::GameObject& o) { BuildSeat(o, -kEntranceDistance, slotsPerSeat); });
        AddTemplate(kFoodID, 4, [](Engine::GameObject& o) { o.AddComponent<ItemBehavior>(); });
        itemA = &AddItem(10, kFoodID);
        itemB = &AddItem(25, kFoodID);
        AddItemStep(0, 0, 0, {{itemA, 100}});
        currencyAssets.push_back(Currency{CurrencyType::Money, "coin"});
    }

    void BeforeLevelsStartup() override {
        // Made here, so that a test may choose how many bodies the pool holds.
        AddTemplate(CustomerManager::BehaviorPrefabID, bodies, [](Engine::GameObject& o) {
            auto& agent = o.AddComponent<Engine::NavMeshAgent>();
            agent.speed = kWalkSpeed;
            agent.angularSpeed = 3600.0f;
            agent.avoidOthers = false;
            auto& collider = o.AddComponent<Engine::SphereCollider>();
            collider.isTrigger = true;
            auto& customer = o.AddComponent<CustomerBehavior>();
            customer.agent = &agent;
            customer.eatCollider = &collider;
            customer.maxDuration = 20.0f;
        });
        std::vector<int> ids(static_cast<std::size_t>(seats), kSeatID);
        Level& level = AddLevel(0, ids);
        for (int i = 0; i < seats; ++i)
            level.levelData[static_cast<std::size_t>(i)].transformData.position = glm::vec3(kSeatSpacing * i, 0, 0);
        game->LevelManager().levels = {&level};
        CustomerManager& customers = game->CustomerManager();
        customers.customerIDRange = {kLookA, kLookB};
        customers.minWaitAfterNewGameStarted = customers.maxWaitAfterNewGameStarted = waitAfterStart;
        customers.minWaitBetweenSpawns = customers.maxWaitBetweenSpawns = waitBetweenSpawns;
        Engine::GameObject& hud = world->CreateObject("InGameUI");
        auto& screen = hud.AddComponent<InGameUI>();
        screen.remainingCustomersText = &world->CreateObject("Remaining", &hud.GetTransform()).AddComponent<Engine::Text>();
        screen.targetDollarText = &world->CreateObject("Target", &hud.GetTransform()).AddComponent<Engine::Text>();
        game->UIManager().inGameUI = &screen;
        Engine::GameObject& player = world->CreateObject("Player");
        player.SetActive(false);
        player.AddComponent<PlayerStamina>();
        playerController = &player.AddComponent<PlayerController>();
        player.SetActive(true);
    }

    // Boots, then makes the player the level manager's (its first set-up).
    void BootCustomers() {
        BootLevels();
        if (Levels().CurrentPlayer() != playerController) Levels().SetCurrentPlayer(playerController);
    }

    // A customer record of the given items.
    static Customer Make(std::initializer_list<const Item*> order) {
        Customer c;
        for (const Item* item : order) c.orders.emplace_back(item);
        c.orderCount = static_cast<int>(c.orders.size());
        return c;
    }

    // Rebuilds the day (Menu) with these customers waiting to be sent; the
    // last one of the list comes first.
    void StartDay(std::vector<Customer> list) {
        Customers().SetCurrentCustomers(std::move(list));
        EventManager::OnGameStateChanged.Raise(GameState::Menu);
    }
    void Play() { EventManager::OnGameStateChanged.Raise(GameState::InGame); }

    // Steps until the condition holds; false after `limit` frames.
    template <class F>
    bool StepUntil(F condition, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            world->Step(kFrame);
        }
        return condition();
    }
    int Seconds(float s) const { return static_cast<int>(s * 60.0f + 0.5f); }

    CustomerManager& Customers() { return game->CustomerManager(); }
    InGameUI& Screen() { return *game->UIManager().inGameUI; }
    // The in-game screen's count of customers still to come.
    const std::string& Remaining() { return Screen().remainingCustomersText->text; }
    const std::vector<SitPoint*>& Seats() { return Customers().SitPoints(); }
    std::vector<CustomerBehavior*>& Seated() { return Customers().CurrentBehaviors(); }
    // Every customer body now out of the pool.
    std::vector<CustomerBehavior*> Present() {
        return world->FindObjectsOfType<CustomerBehavior>();
    }
    static bool Shown(const SitPoint& seat) { return seat.displayCanvas->Enabled(); }
    static std::string State(const CustomerBehavior& c) { return c.animator ? c.animator->CurrentState() : ""; }

    int seats = 3;
    int bodies = 4;
    float waitAfterStart = 1.0f;
    float waitBetweenSpawns = 0.5f;
    const Item* itemA = nullptr;
    const Item* itemB = nullptr;
    PlayerController* playerController = nullptr;

private:
    static void BuildLook(Engine::GameObject& o) {
        auto& animator = o.AddComponent<Engine::Animator>();
        using K = Constants::AnimationKeys::Customer;
        animator.AddState(K::StandingIdle, Engine::MotionKind::Idle);
        for (const std::string* name : {&K::Waving, &K::Waving2}) animator.AddState(*name, Engine::MotionKind::Wave);
        animator.AddState(K::Walking, Engine::MotionKind::Walk);
        animator.AddState(K::Angry, Engine::MotionKind::Angry);
        animator.AddState(K::Eat, Engine::MotionKind::Eat, false);
        animator.AddState(K::HipHopDancing, Engine::MotionKind::Dance);
        Engine::World& world = o.GetWorld();
        Engine::GameObject& arm = world.CreateObject("Arm", &o.GetTransform());
        world.CreateObject("EatHand", &arm.GetTransform());
    }

protected:
    int slotsPerSeat = 2;
};

}  // namespace Tovara::Testing
