#pragma once
// The three upgrade lines (menu, stamina, dishwasher). Progress in a line is
// one saved number, the count of steps bought; the current step is the step
// whose id equals it. Purchases spend money.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Tovara {

struct DishwasherUpgrade;
struct GamePrefabsData;
struct ItemUpgrade;
struct StaminaUpgrade;
struct Upgrade;

class UpgradeManager : public Engine::Component {
public:
    // Weight of each number of orders per customer: entry i weighs i + 1 orders.
    static constexpr std::array<int, 7> OrderPercentages{5, 15, 20, 20, 20, 15, 5};

    // Authored.
    std::vector<const ItemUpgrade*> itemUpgrades;
    std::vector<const DishwasherUpgrade*> dishwasherUpgrades;
    std::vector<const StaminaUpgrade*> staminaUpgrades;
    int levelToUpgrade = 0;  // the item level UpgradeManually writes

    void Initialize() {}

    const std::vector<const ItemUpgrade*>& ItemUpgrades() const { return itemUpgrades; }
    const std::vector<const StaminaUpgrade*>& StaminaUpgrades() const { return staminaUpgrades; }
    const std::vector<const DishwasherUpgrade*>& DishwasherUpgrades() const { return dishwasherUpgrades; }

    // Saved levels (steps bought).
    int CurrentLevelOfItemUpgrade() const;
    void SetCurrentLevelOfItemUpgrade(int level);
    int CurrentLevelOfStaminaUpgrade() const;
    void SetCurrentLevelOfStaminaUpgrade(int level);
    int CurrentLevelOfDishwasherUpgrade() const;
    void SetCurrentLevelOfDishwasherUpgrade(int level);

    // The step whose id equals the saved level. A saved level that names no
    // step (the line was shortened, say) falls back to the highest step below
    // it, or the lowest step when none is below; this is logged once per line
    // and level. Null only when the line is empty.
    const ItemUpgrade* CurrentItemUpgrade() const;
    const StaminaUpgrade* CurrentStaminaUpgrade() const;
    const DishwasherUpgrade* CurrentDishwasherUpgrade() const;

    // Buys `next`, the step after the current one: pays its price and raises
    // the saved level by one. Refused (false, nothing changes) when the money
    // held is below the price or the line has no step after the current one.
    bool UpgradeItem(const ItemUpgrade& next);
    bool UpgradeStamina(const StaminaUpgrade& next);
    bool UpgradeDishwasher(const DishwasherUpgrade& next);

    // Price of the step with that id; an id the line lacks throws.
    int GetPriceOfItemUpgrade(int id) const;
    int GetPriceOfStaminaUpgrade(int id) const;
    int GetPriceOfDishwasherUpgrade(int id) const;
    // The icon of the last menu item of the item step with that id; empty when
    // there is none.
    const std::string& GetSpriteOfItemUpgrade(int id) const;
    // The new-restaurant picture of the item step with that id; empty when the
    // step keeps the restaurant.
    const std::string& ChangeEnvironmentSprite(int id) const;

    // Developer operation: sets the item line to `levelToUpgrade`, without payment.
    void UpgradeManually();

    // Content checks of the three lines (and of the menu items against the
    // pool's catalogue when given). One message per problem.
    void Validate(const GamePrefabsData* catalogue, std::vector<std::string>& problems) const;

private:
    struct Reported {
        int level = 0;
        bool any = false;
    };
    template <class T>
    const T* CurrentStep(const std::vector<const T*>& line, const std::string& key, Reported& reported) const;
    template <class T>
    bool Buy(const std::vector<const T*>& line, const T& next, const std::string& key);

    mutable Reported itemReported, staminaReported, dishwasherReported;
};

}  // namespace Tovara
