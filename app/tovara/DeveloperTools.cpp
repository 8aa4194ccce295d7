/*
 * Hooks the game's managers and scene objects up to the inspector, in builds with a window. AddTo
 * registers labelled callbacks; pressing an operation either calls a manager directly or goes
 * through Target to find a component in the scene, and the watches turn manager values into text.
 * The callbacks hold references to the inspector, the World and the manager, so they must not run
 * after these are gone. A content reload therefore calls ForgetApp before it drops the old World,
 * then AddTo again with the new one.
 */
#include "tovara/DeveloperTools.h"

#ifdef TOVARA_HAS_WINDOW
#include <string>

#include "Data/GamePrefabsData.h"
#include "Data/Item.h"
#include "Data/Object/OSplineData.h"
#include "Data/Probability.h"
#include "Data/Upgrades/ItemUpgrade.h"
#include "Gameplay/Plate/PlateBehavior.h"
#include "Managers/CustomerManager.h"
#include "Managers/DataManager.h"
#include "Managers/EconomyManager.h"
#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "Managers/PoolManager.h"
#include "Managers/UpgradeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/sdl/Inspector.h"

namespace Tovara::App {

namespace {

// The component of the selected object or of one it belongs to, else the
// first in the scene; selected, so that the inspector shows it.
template <class T>
T* Target(Engine::Inspector& inspector, Engine::World& world) {
    T* found = inspector.Selected() ? inspector.Selected()->GetComponentInParent<T>() : nullptr;
    if (!found) found = world.FindObjectOfType<T>();
    // Selecting the owner of the component moves the selection up when a child was selected. When
    // nothing is found, the selection stays as it was.
    if (found) inspector.Select(&found->GetGameObject());
    return found;
}

// A plate given no templates to preview takes those of the items on today's menu.
void TakeTheMenu(PlateBehavior& plate, GameManager& manager) {
    const ItemUpgrade* menu = manager.UpgradeManager().CurrentItemUpgrade();
    const GamePrefabsData* catalogue = manager.PoolManager().prefabData;
    if (!menu || !catalogue) return;
    for (const Probability& entry : menu->probabilities) {
        const PrefabData* prefab = entry.item ? catalogue->Find(entry.item->prefabId) : nullptr;
        // A skipped entry adds to neither list, so what is added here stays paired by index: three
        // entries whose second has no prefab add two templates and two items.
        if (!prefab || !prefab->prefab) continue;
        plate.behs.push_back(prefab->prefab);
        plate.items.push_back(entry.item);
    }
}

void SeeItem(Engine::Inspector& inspector, Engine::World& world, GameManager& manager) {
    PlateBehavior* plate = Target<PlateBehavior>(inspector, world);
    if (!plate) {
        world.GetLog().Write("inspector: no plate to show an item on");
        return;
    }
    // Templates already on the plate are kept. This also means that a menu taken once stays on
    // that plate for later presses, even if the current upgrade changes in between.
    if (plate->behs.empty()) TakeTheMenu(*plate, manager);
    // Comes after the menu is taken, since the limit is the final number of templates: with three
    // of them, ids 0 to 2 stand and 3 goes back to 0.
    if (plate->id >= static_cast<int>(plate->behs.size())) plate->id = 0;  // round again
    plate->SeeItem();
}

// The member pointer lets reading and rebuilding a path share one search and one message for a
// scene without paths.
void OnPath(Engine::Inspector& inspector, Engine::World& world, void (OSplineData::*operation)()) {
    if (OSplineData* path = Target<OSplineData>(inspector, world)) (path->*operation)();
    else world.GetLog().Write("inspector: no path in the scene");
}

// The lambdas keep the GameManager and ask it for the other managers at every call, so a watch
// shows the value of that moment and not the one at registration.
void AddWatches(Engine::Inspector& inspector, GameManager& manager) {
    inspector.AddWatch("State", [&manager] { return std::string(ToString(manager.CurrentState())); });
    inspector.AddWatch("Day", [&manager] {
        const LevelManager& level = manager.LevelManager();
        return std::to_string(level.CurrentLevel()) + " (level " + std::to_string(level.CurrentLevelId()) + ")";
    });
    inspector.AddWatch("Earned / target", [&manager] {
        return std::to_string(manager.LevelManager().CurrentEarnedDollar()) + " / " +
               std::to_string(manager.LevelManager().TargetDollar());
    });
    inspector.AddWatch("Money", [&manager] {
        return std::to_string(manager.EconomyManager().Amount(CurrencyType::Money));
    });
    inspector.AddWatch("Diamonds", [&manager] {
        return std::to_string(manager.EconomyManager().Amount(CurrencyType::Diamond));
    });
    inspector.AddWatch("Customers", [&manager] {
        return std::to_string(manager.CustomerManager().CurrentBehaviors().size());
    });
    // The label names the three levels in the order the text joins them, so a change to one needs
    // the same change in the other.
    inspector.AddWatch("Upgrades (menu, stamina, dishwasher)", [&manager] {
        const UpgradeManager& upgrades = manager.UpgradeManager();
        return std::to_string(upgrades.CurrentLevelOfItemUpgrade()) + ", " +
               std::to_string(upgrades.CurrentLevelOfStaminaUpgrade()) + ", " +
               std::to_string(upgrades.CurrentLevelOfDishwasherUpgrade());
    });
}

}  // namespace

void DeveloperTools::AddTo(Engine::Inspector& inspector, Engine::World& world, GameManager& manager) {
    inspector.AddOperation("Delete all data", [&manager] { manager.DataManager().DeleteAllData(); });
    inspector.AddOperation("Upgrade manually", [&manager] { manager.UpgradeManager().UpgradeManually(); });
    // The level id is read when the operation runs, so a manualLevelID edited after registration
    // is the one played.
    inspector.AddOperation("Play level", [&manager] {
        manager.LevelManager().PlaySpecificLevel(manager.LevelManager().manualLevelID);
    });
    inspector.AddOperation("See item", [&inspector, &world, &manager] { SeeItem(inspector, world, manager); });
    inspector.AddOperation("Get spline points",
                           [&inspector, &world] { OnPath(inspector, world, &OSplineData::GetPoints); });
    inspector.AddOperation("Set spline points",
                           [&inspector, &world] { OnPath(inspector, world, &OSplineData::SetPoints); });
    AddWatches(inspector, manager);
}

}  // namespace Tovara::App

#endif  // TOVARA_HAS_WINDOW
