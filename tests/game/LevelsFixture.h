/*
 * The fixture lets a test describe its game in plain records and then start the real managers on
 * them. The Add helpers fill the member containers and hand back references for further changes.
 * BootLevels starts the game, and on the way BeforeStartup passes addresses of those records to
 * the pool, level, upgrade and economy managers, before it calls BeforeLevelsStartup for the
 * derived test's own set-up. Records therefore have to be added before the boot, and their
 * containers must keep elements at fixed addresses while the game runs.
 */
#pragma once
// A booted game with a small catalogue of templates built in code, and the
// authored records (levels, menu steps, currencies) the tests fill in before
// start-up.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Data/Currency.h"
#include "Data/GamePrefabsData.h"
#include "Data/IPrefabTemplate.h"
#include "Data/Item.h"
#include "Data/Level.h"
#include "Data/Object/OPrefabInfo.h"
#include "Data/Upgrades/DishwasherUpgrade.h"
#include "Data/Upgrades/ItemUpgrade.h"
#include "Data/Upgrades/StaminaUpgrade.h"
#include "GameFixture.h"
#include "FloatingTextTemplate.h"
#include "Data/Object/OTransformData.h"
#include "Gameplay/Customer/CustomerBehavior.h"
#include "Gameplay/Customer/SitPoint.h"
#include "Managers/EconomyManager.h"
#include "Managers/LevelManager.h"
#include "Managers/PoolManager.h"
#include "Managers/UpgradeManager.h"
#include "engine/core/Function.h"
#include "engine/core/World.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/Services.h"

namespace Tovara::Testing {

// Counts its activations and remembers where its object stood for the last one.
class ActivationProbe : public Engine::Component {
public:
    int enables = 0;
    int disables = 0;
    // Null until the first activation.
    Engine::Transform* parentAtEnable = nullptr;

protected:
    void OnEnable() override {
        ++enables;
        // Read during the activation itself, because the pool moves a copy to another parent right
        // after waking it, and a later look could not tell the two parents apart.
        parentAtEnable = GetTransform().Parent();
    }
    void OnDisable() override { ++disables; }
};

// A template made in code: a root with an OPrefabInfo and an ActivationProbe,
// plus whatever `build` adds.
class CodeTemplate : public IPrefabTemplate {
public:
    using Build = Engine::Function<void(Engine::GameObject&)>;

    CodeTemplate(std::string name, int id, Build build = {}, bool active = true)
        : name(std::move(name)), id(id), build(std::move(build)), active(active) {}

    const std::string& Name() const override { return name; }
    Engine::GameObject& Instantiate(Engine::World& world, Engine::Transform* parent) const override {
        Engine::GameObject& object = world.CreateObject(name + " copy", parent);
        // Kept inactive while components are added, so the probe does not see an activation until
        // the object is complete. An active template thus gives a copy with exactly one enable on
        // its probe.
        object.SetActive(false);
        object.AddComponent<OPrefabInfo>().prefabID = markedId.value_or(id);
        object.AddComponent<ActivationProbe>();
        // Runs after the prefab info and the probe are in place and before activation, so what it
        // adds wakes together with them.
        if (build) build(object);
        object.SetActive(active);
        return object;
    }

    // Makes copies marked with another id than the catalogue entry's.
    std::optional<int> markedId;

private:
    std::string name;
    int id;
    // Mutable because Instantiate is const but has to call it.
    mutable Build build;
    bool active;
};

class LevelsFixture : public GameFixture {
protected:
    // The template is held by a unique_ptr, so growth of the vector moves the pointer and not the
    // template. The address in the catalogue and the returned reference stay good. Id 7 gives the
    // name "T7", id -1 gives "T-1".
    CodeTemplate& AddTemplate(int id, int size, CodeTemplate::Build build = {}) {
        auto& made = *templates.emplace_back(std::make_unique<CodeTemplate>("T" + std::to_string(id), id, std::move(build)));
        catalogue.PrefabDataList.push_back(PrefabData{id, &made, size, false});
        return made;
    }

    // What a customer's visit lends from the pool besides its body and look:
    // the angry and leaving effects and the floating "+$" text.
    void AddVisitTemplates(int size) {
        AddTemplate(CustomerBehavior::kAngryEffectID, size);
        AddTemplate(CustomerBehavior::kLeaveEffectID, size);
        AddTemplate(DynamicText::PrefabID, size, BuildFloatingText);
    }

    // A seat with its entrance `entranceZ` along its own z axis and a display
    // of `slots` order images, each with its count, and a patience bar.
    static void BuildSeat(Engine::GameObject& o, float entranceZ, int slots) {
        Engine::World& w = o.GetWorld();
        o.AddComponent<OTransformData>();
        auto& seat = o.AddComponent<SitPoint>();
        // A child of the seat, so its offset turns and moves with the seat.
        Engine::GameObject& entrance = w.CreateObject("Entrance", &o.GetTransform());
        entrance.GetTransform().SetLocalPosition(glm::vec3(0, 0, entranceZ));
        seat.spawnFrom = &entrance.GetTransform();
        Engine::GameObject& display = w.CreateObject("Display", &o.GetTransform());
        auto& canvas = display.AddComponent<Engine::Canvas>();
        canvas.renderMode = Engine::RenderMode::WorldSpace;
        seat.displayCanvas = &canvas;
        auto& fill = w.CreateObject("Fill", &display.GetTransform()).AddComponent<Engine::Image>();
        fill.type = Engine::ImageType::Filled;
        seat.fillImage = &fill;
        for (int i = 0; i < slots; ++i) {
            auto& slot = w.CreateObject("Slot", &display.GetTransform()).AddComponent<Engine::Image>();
            w.CreateObject("Count", &slot.GetTransform()).AddComponent<Engine::Text3D>();
            // The seat lists the image alone. The count text is reached as a child of that image.
            seat.orderImages.push_back(&slot);
        }
        // Red at 0 and green at 1, so a bar that empties goes from green to red.
        seat.Gradient.keys = {{glm::vec4(1, 0, 0, 1), 0.0f}, {glm::vec4(0, 1, 0, 1), 1.0f}};
    }

    // Ids start at 1, since the size is read after the item is appended: the first item gets id 1
    // and "icon1".
    Item& AddItem(int sellPrice, int prefabId) {
        Item& item = items.emplace_back();
        item.id = static_cast<int>(items.size());
        item.sellPrice = sellPrice;
        item.prefabId = prefabId;
        item.icon = "icon" + std::to_string(item.id);
        return item;
    }

    // The menu pairs an item with its draw weight. Items are stored by pointer, so they should
    // come from AddItem or otherwise outlive the step.
    ItemUpgrade& AddItemStep(int id, int price, int environmentId, std::vector<std::pair<const Item*, int>> menu,
                             int customers = 3, float multiplier = 1.0f) {
        ItemUpgrade& step = itemSteps.emplace_back();
        step.id = id;
        step.price = price;
        step.environmentId = environmentId;
        step.targetDollarMultiplier = multiplier;
        step.customers.resize(static_cast<std::size_t>(customers));
        for (auto& [item, weight] : menu) step.probabilities.push_back(Probability{"p", item, weight});
        // Called last, so that it sees the finished customers and menu.
        step.OnValidate();
        return step;
    }

    // Objects named here get a default placement and path. A test that needs real ones appends its
    // own ObjectData to the returned level before the boot.
    Level& AddLevel(int levelID, std::vector<int> objectIds) {
        Level& level = levelAssets.emplace_back();
        level.levelID = levelID;
        level.environmentName = "Env" + std::to_string(levelID);
        for (int id : objectIds) level.levelData.push_back(ObjectData{id, {}, {}});
        return level;
    }

    // Wires everything authored into the managers, then boots.
    GameManager& BootLevels() {
        // BeforeStartup gathers the pointers during this call, so a record appended afterwards
        // does not reach the managers' lists.
        Boot();
        return *game;
    }

    void BeforeStartup() override {
        analytics = &world->System<Engine::Services>().InstallAnalytics<Engine::RecordingAnalytics>();
        game->PoolManager().prefabData = &catalogue;
        // Copied, unlike the catalogue, which is passed by address: a test has to change
        // extendSize before the boot.
        game->PoolManager().extendSize = extendSize;
        LevelManager& levels = game->LevelManager();
        levels.levelParent = &world->CreateObject("Level").GetTransform();
        levels.repeatLastLevels = repeatLastLevels;
        // A filled levelSlots replaces levelAssets completely, and its null entries are passed on
        // as gaps.
        for (const Level* level : levelSlots) levels.levels.push_back(level);
        if (levelSlots.empty())
            for (const Level& level : levelAssets) levels.levels.push_back(&level);
        for (const ItemUpgrade& step : itemSteps) game->UpgradeManager().itemUpgrades.push_back(&step);
        for (const StaminaUpgrade& step : staminaSteps) game->UpgradeManager().staminaUpgrades.push_back(&step);
        for (const DishwasherUpgrade& step : dishwasherSteps) game->UpgradeManager().dishwasherUpgrades.push_back(&step);
        for (const Currency& currency : currencyAssets) game->EconomyManager().currencies.push_back(&currency);
        // Comes last, so an override finds the managers already wired.
        BeforeLevelsStartup();
    }
    virtual void BeforeLevelsStartup() {}

    LevelManager& Levels() { return game->LevelManager(); }
    PoolManager& Pool() { return game->PoolManager(); }
    UpgradeManager& Upgrades() { return game->UpgradeManager(); }
    EconomyManager& Economy() { return game->EconomyManager(); }

    // The level objects lent out, by template id, in lending order.
    std::vector<int> LentIds() const {
        // Reads the id marked on the copy itself, so each lent object must carry an OPrefabInfo.
        std::vector<int> ids;
        for (Engine::Transform* t : game->LevelManager().currentObjects)
            ids.push_back(t->GetGameObject().GetComponent<OPrefabInfo>()->prefabID);
        return ids;
    }

    GamePrefabsData catalogue;
    std::vector<std::unique_ptr<CodeTemplate>> templates;
    // Deques, because appending to them leaves existing elements where they are. Menus, managers
    // and the tests hold pointers and references to these records.
    std::deque<Item> items;
    std::deque<ItemUpgrade> itemSteps;
    std::deque<StaminaUpgrade> staminaSteps;
    std::deque<DishwasherUpgrade> dishwasherSteps;
    std::deque<Level> levelAssets;
    std::vector<const Level*> levelSlots;  // when set, the levels array as authored (may hold gaps)
    std::deque<Currency> currencyAssets;
    int extendSize = 2;
    int repeatLastLevels = 0;
    // Null until BeforeStartup installs it.
    Engine::RecordingAnalytics* analytics = nullptr;
};

}  // namespace Tovara::Testing
