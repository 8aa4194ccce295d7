/*
 * Boots a game whose data lives in the test itself. SetUp fills in the items and upgrade steps,
 * registers the templates and boots; BeforeStartup hands the managers pointers to these members,
 * and afterwards the pooled plates are listed and a path is laid unless the level brought one. A
 * test then calls MakePlayer, hands out orders with StartDay, and drives the game with Tap and
 * Seconds. Suites add to this through AddTemplates and BeforeStartup, which both take effect
 * before the pool is filled.
 */
#pragma once
// A small restaurant built in code for the serving tests: a pool filled with
// hand-made plates, items and dirty dishes, a straight serving path, a player
// with stamina, and a stamina and a dishwasher step.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Data/Currency.h"
#include "Data/Customer.h"
#include "Data/GamePrefabsData.h"
#include "Data/IPrefabTemplate.h"
#include "Data/Item.h"
#include "Data/Object/OPrefabInfo.h"
#include "Data/Order.h"
#include "Data/Upgrades/DishwasherUpgrade.h"
#include "Data/Upgrades/StaminaUpgrade.h"
#include "GameFixture.h"
#include "Gameplay/Item/ItemBehavior.h"
#include "Gameplay/Item/ItemPart.h"
#include "Gameplay/Item/PlatePart.h"
#include "Gameplay/Plate/PlateBehavior.h"
#include "Gameplay/Plate/PlateTrigger.h"
#include "Gameplay/Player/PlayerController.h"
#include "Gameplay/Player/PlayerStamina.h"
#include "Managers/EconomyManager.h"
#include "Managers/EventManager.h"
#include "Managers/GameManager.h"
#include "Managers/InputManager.h"
#include "Managers/LevelManager.h"
#include "Managers/PoolManager.h"
#include "Managers/UpgradeManager.h"
#include "engine/core/Function.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"

namespace Tovara::Testing {

// A template made in code: a root marked with its id, built by `build`.
class ServingTemplate : public IPrefabTemplate {
public:
    using Build = Engine::Function<void(Engine::GameObject&)>;
    ServingTemplate(std::string name, int id, Build build) : name(std::move(name)), id(id), build(std::move(build)) {}

    const std::string& Name() const override { return name; }
    Engine::GameObject& Instantiate(Engine::World& world, Engine::Transform* parent) const override {
        Engine::GameObject& object = world.CreateObject(name, parent);
        // Switched off while it is built, so that no component starts work before the children and
        // fields it relies on are in place.
        object.SetActive(false);
        object.AddComponent<OPrefabInfo>().prefabID = id;
        build(object);
        object.SetActive(true);  // its creation work runs now
        return object;
    }

private:
    std::string name;
    int id;
    // Mutable because Instantiate is const, while calling the builder may change what it holds.
    mutable Build build;
};

class ServingFixture : public GameFixture {
protected:
    // The pool finds copies by these ids, so a template added by a suite needs one of its own.
    static constexpr int kItemA = 101;
    static constexpr int kItemB = 102;
    // Seconds a plate takes from the hand to the start of the path. Tests that time a ride have to
    // add it.
    static constexpr float kMoveDuration = 0.2f;

    void SetUp() override {
        GameFixture::SetUp();
        // The two items differ in price, place, turn and scale, so a test that gets the wrong one
        // on its plate can tell.
        itemA.prefabId = kItemA;
        itemA.sellPrice = 10;
        itemA.localPositionInsidePlate = {0.0f, 0.3f, 0.0f};
        itemA.localScaleInsidePlate = {0.5f, 0.5f, 0.5f};
        itemB.prefabId = kItemB;
        itemB.sellPrice = 25;
        itemB.localPositionInsidePlate = {0.0f, 0.2f, 0.1f};
        itemB.localEulerInsidePlate = {0.0f, 90.0f, 0.0f};
        itemB.localScaleInsidePlate = {0.8f, 0.8f, 0.8f};
        // With no regeneration, time alone does not refill the stamina, and a test sees just what
        // its taps cost.
        SetStaminaStep(100, 0.0f);
        SetDishwasherStep(1.0f, 3);

        AddTemplate("Plate", PlayerController::PlatePrefabID, 6, [](Engine::GameObject& o) { BuildPlate(o); });
        AddTemplate("ItemA", kItemA, 4, [](Engine::GameObject& o) { BuildItem(o); });
        AddTemplate("ItemB", kItemB, 4, [](Engine::GameObject& o) { BuildItem(o); });
        // Called after the items are filled in and before the boot, so a suite can refer to itemA
        // and itemB and its templates still reach the pool.
        AddTemplates();
        Boot();
        level().SetTutorialPlayed(true);
        levelParent = level().levelParent;
        // The list is made once. Copies the pool might create later are not in it, so ActivePlates
        // speaks of the plates present at start-up.
        for (OPrefabInfo* copy : pool().Copies())
            if (copy->prefabID == PlayerController::PlatePrefabID) plates.push_back(copy->GetComponent<PlateBehavior>());
        // The path starts 10 units in front of the player and runs across.
        if (!level().CurrentSpline()) MakePath({{0.0f, 0.0f, 10.0f}, {40.0f, 0.0f, 10.0f}});
    }

    // More templates of a suite, added before start-up.
    virtual void AddTemplates() {}

    // A suite that overrides this has to call it as well; otherwise the pool has no catalogue and
    // the level no parent.
    void BeforeStartup() override {
        pool().prefabData = &catalogue;
        level().levelParent = &world->CreateObject("Level").GetTransform();
        upgrades().staminaUpgrades = {&staminaStep};
        upgrades().dishwasherUpgrades = {&dishwasherStep};
        game->EconomyManager().currencies = {&money};
    }

    void AddTemplate(std::string name, int id, int size, ServingTemplate::Build build) {
        // The catalogue keeps a plain pointer to the template. Holding each one by unique_ptr
        // keeps that pointer valid when the vector grows.
        auto& made = *templates.emplace_back(std::make_unique<ServingTemplate>(std::move(name), id, std::move(build)));
        catalogue.PrefabDataList.push_back(PrefabData{id, &made, size, false});
    }

    LevelManager& level() { return game->LevelManager(); }
    PoolManager& pool() { return game->PoolManager(); }
    UpgradeManager& upgrades() { return game->UpgradeManager(); }
    InputManager& input() { return game->InputManager(); }

    void SetStaminaStep(int maxStamina, float regenSpeed) {
        staminaStep.maxStamina = maxStamina;
        staminaStep.regenSpeed = regenSpeed;
    }
    // Writes into the step the upgrade manager already points to, so tests can call it after the
    // boot. They do so before Restart, to have the day begin with the new values.
    void SetDishwasherStep(float takePlateInTime, int takePlateTotal) {
        dishwasherStep.takePlateInTime = takePlateInTime;
        dishwasherStep.takePlateTotal = takePlateTotal;
    }

    Engine::SplineComputer& MakePath(std::vector<glm::vec3> points) {
        auto& computer = world->CreateObject("ServingPath", levelParent).AddComponent<Engine::SplineComputer>();
        std::vector<Engine::SplinePoint> splinePoints;
        for (const glm::vec3& p : points) splinePoints.emplace_back(p);
        // The points go in before the level learns of the path, so that nobody is handed an empty
        // one. A later call replaces the level's current path but leaves the earlier object in the
        // world.
        computer.SetPoints(std::move(splinePoints));
        level().SetCurrentSpline(&computer);
        path = &computer;
        return computer;
    }

    // The plate template: a kinematic body moved by a follower, a main trigger
    // collider tagged "Plate" as its first child, the intact visual under a
    // punched transform, and three hidden fragments.
    static void BuildPlate(Engine::GameObject& root) {
        Engine::World& world = root.GetWorld();
        auto& body = root.AddComponent<Engine::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        auto& plate = root.AddComponent<PlateBehavior>();
        root.AddComponent<PlateTrigger>();
        auto& follower = root.AddComponent<Engine::SplineFollower>();
        Engine::GameObject& main = world.CreateObject("MainCollider", &root.GetTransform());
        main.tag = "Plate";
        auto& box = main.AddComponent<Engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {1.0f, 0.3f, 1.0f};
        // The collider and the fragments are siblings of the visual, not its children, so a punch
        // of the visual's scale does not change them.
        Engine::GameObject& visualRoot = world.CreateObject("Visual", &root.GetTransform());
        Engine::GameObject& mainVisual = world.CreateObject("Intact", &visualRoot.GetTransform());
        // The fields are set after the components were added, which works because the template
        // keeps the root inactive until the builder returns.
        plate.follower = &follower;
        plate.mainVisualObject = &mainVisual;
        plate.visual = &visualRoot.GetTransform();
        plate.moveDuration = kMoveDuration;
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject& piece = world.CreateObject("Fragment", &root.GetTransform());
            // The fragments lie at x = -0.2, 0 and 0.2, turned by 0, 30 and 60 degrees. With poses
            // this different, a fragment reset to another's place would be noticed.
            piece.GetTransform().SetLocalPosition({0.2f * static_cast<float>(i) - 0.2f, 0.05f, 0.1f});
            piece.GetTransform().SetLocalEulerAngles({0.0f, 30.0f * static_cast<float>(i), 0.0f});
            piece.AddComponent<Engine::Rigidbody>();
            piece.AddComponent<Engine::BoxCollider>().size = glm::vec3(0.2f);
            plate.parts.push_back(&piece.AddComponent<PlatePart>());
        }
    }

    static void BuildItem(Engine::GameObject& root) {
        auto& item = root.AddComponent<ItemBehavior>();
        for (int i = 0; i < 2; ++i) {
            Engine::GameObject& piece = root.GetWorld().CreateObject("Piece", &root.GetTransform());
            piece.GetTransform().SetLocalPosition({0.0f, 0.1f * static_cast<float>(i), 0.0f});
            piece.AddComponent<Engine::Rigidbody>();
            piece.AddComponent<Engine::BoxCollider>().size = glm::vec3(0.1f);
            item.parts.push_back(&piece.AddComponent<ItemPart>());
        }
    }

    // The player copy, activated once: it wires itself and announces itself.
    PlayerController& MakePlayer(glm::vec3 position = glm::vec3(0.0f)) {
        Engine::GameObject& object = world->CreateObject("Player", levelParent);
        // Inactive until the position is set and both components are there, so the controller
        // finds its stamina when it wakes.
        object.SetActive(false);
        object.GetTransform().SetLocalPosition(position);
        playerStamina = &object.AddComponent<PlayerStamina>();
        player = &object.AddComponent<PlayerController>();
        object.SetActive(true);
        return *player;
    }

    static Customer MakeCustomer(std::vector<const Item*> items) {
        Customer customer;
        for (const Item* item : items) customer.orders.emplace_back(item);
        // The count is stored beside the list and has to match it.
        customer.orderCount = static_cast<int>(customer.orders.size());
        return customer;
    }

    // A day's orders handed to the player with `seated` orders already in the restaurant.
    void StartDay(std::vector<Customer> customers, int seated) {
        // Needs MakePlayer first, as it writes through the player pointer. The customers are kept
        // in the fixture so that they outlive this call, and the send limits are set before the
        // orders arrive.
        day = std::move(customers);
        player->sendCount = 0;
        player->maxSend = seated;
        player->AssignOrders(day);
    }

    void Tap() { EventManager::OnTap.Raise(); }
    // A tap, then the input lockout's length of frames.
    void TapAndWait() {
        // Raises the event directly, so no pointer position or screen is involved.
        Tap();
        Seconds(0.4f);
    }
    // Half a frame is added before the cut to an integer: a quotient of 5.9999 gives 6 steps, not
    // 5.
    void Seconds(float s) { Steps(static_cast<int>(s / kFrame + 0.5f)); }

    std::vector<PlateBehavior*> ActivePlates() const {
        std::vector<PlateBehavior*> out;
        for (PlateBehavior* p : plates)
            if (p->GetGameObject().ActiveSelf()) out.push_back(p);
        return out;
    }

    GamePrefabsData catalogue;
    std::vector<std::unique_ptr<ServingTemplate>> templates;
    Currency money;  // a day's result pays into it
    StaminaUpgrade staminaStep;
    DishwasherUpgrade dishwasherStep;
    Engine::Transform* levelParent = nullptr;
    // The path made last by MakePath; stays null when the level supplied its own.
    Engine::SplineComputer* path = nullptr;
    Item itemA;
    Item itemB;
    std::vector<PlateBehavior*> plates;
    std::vector<Customer> day;
    // Null until MakePlayer has run, like playerStamina.
    PlayerController* player = nullptr;
    PlayerStamina* playerStamina = nullptr;
};

}  // namespace Tovara::Testing
