/*
 * Looks up upgrade steps by the level saved for their line and sells the next one, with the same
 * templates serving all three lines. Levels are not cached: each query reads the saved number
 * again, so a purchase or a setter shows in the next lookup. Steps are matched by id and not by
 * their place in the vector. The only state kept between calls, apart from the authored fields, is
 * the record of which bad level was last logged for each line.
 */
#include "Managers/UpgradeManager.h"

#include <climits>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "Data/GamePrefabsData.h"
#include "Data/Item.h"
#include "Data/Upgrades/DishwasherUpgrade.h"
#include "Data/Upgrades/ItemUpgrade.h"
#include "Data/Upgrades/StaminaUpgrade.h"
#include "Data/CurrencyType.h"
#include "Managers/DataManager.h"
#include "Managers/EconomyManager.h"
#include "Managers/GameManager.h"
#include "Util/Constants.h"
#include "engine/core/World.h"

namespace Tovara {

namespace {

using Data = Constants::Data;

// The keys as strings made once: the lines are read every frame by their users.
const std::string& ItemKey() {
    static const std::string key = Data::ItemUpgradeLevelPrefix;
    return key;
}
const std::string& StaminaKey() {
    static const std::string key = Data::StaminaUpgradeLevelPrefix;
    return key;
}
const std::string& DishwasherKey() {
    static const std::string key = Data::DishwasherUpgradeLevelPrefix;
    return key;
}

// Without a GameManager the default level is returned, so the level getters can be called before
// the game is set up.
int ReadLevel(const std::string& key) {
    if (!GameManager::Instance) return Data::UpgradeLevelDefault;
    return GameManager::Instance->DataManager().GetData(key, Data::UpgradeLevelDefault);
}

// Without a GameManager the write is dropped silently.
void WriteLevel(const std::string& key, int level) {
    if (GameManager::Instance) GameManager::Instance->DataManager().SetData(key, level);
}

// Null entries are skipped and the first match wins, so a second step with the same id can never
// be found.
template <class T>
const T* FindById(const std::vector<const T*>& line, int id) {
    for (const T* step : line)
        if (step && step->id == id) return step;
    return nullptr;
}

// The strict form of FindById, used for prices: it returns a reference, so an unknown id has no
// neutral result and throws instead.
template <class T>
const T& RequireById(const std::vector<const T*>& line, int id, const char* lineName) {
    if (const T* step = FindById(line, id)) return *step;
    throw std::out_of_range(std::string(lineName) + " has no step with id " + std::to_string(id) + ".");
}

// The step a saved level that names none stands for: the highest step below
// it, else the lowest step of the line.
template <class T>
const T* Nearest(const std::vector<const T*>& line, int level) {
    const T* below = nullptr;
    const T* lowest = nullptr;
    // With ids 0, 1 and 4, level 3 gives step 1, level 9 gives step 4 and level -2 gives step 0.
    // The scan tracks both candidates, so the line need not be sorted. CurrentStep has already
    // ruled out an exact match.
    for (const T* step : line) {
        if (!step) continue;
        if (step->id < level && (!below || step->id > below->id)) below = step;
        if (!lowest || step->id < lowest->id) lowest = step;
    }
    return below ? below : lowest;
}

// Appends to `problems` and carries on, so one pass reports everything wrong with a line. A line
// without entries is accepted.
template <class T>
void CheckLine(const std::vector<const T*>& line, const char* lineName, std::vector<std::string>& problems) {
    std::unordered_set<int> ids;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const T* step = line[i];
        if (!step) {
            problems.push_back(std::string(lineName) + ": entry " + std::to_string(i) + " is empty.");
            // An empty entry has no id or price to read, so the remaining checks are skipped for
            // it.
            continue;
        }
        if (!ids.insert(step->id).second)
            problems.push_back(std::string(lineName) + ": step id " + std::to_string(step->id) + " is used twice.");
        if (step->price < 0)
            problems.push_back(std::string(lineName) + ": step " + std::to_string(step->id) + " has a negative price.");
    }
    // The default level is what a player without a saved level reads, so a line that has steps
    // must have one with that id.
    if (!line.empty() && !ids.contains(Data::UpgradeLevelDefault))
        problems.push_back(std::string(lineName) + " has no starting step with id 0.");
}

constexpr const char* kItemLine = "Item upgrade line";
constexpr const char* kStaminaLine = "Stamina upgrade line";
constexpr const char* kDishwasherLine = "Dishwasher upgrade line";

}  // namespace

int UpgradeManager::CurrentLevelOfItemUpgrade() const { return ReadLevel(ItemKey()); }
void UpgradeManager::SetCurrentLevelOfItemUpgrade(int level) { WriteLevel(ItemKey(), level); }
int UpgradeManager::CurrentLevelOfStaminaUpgrade() const { return ReadLevel(StaminaKey()); }
void UpgradeManager::SetCurrentLevelOfStaminaUpgrade(int level) { WriteLevel(StaminaKey(), level); }
int UpgradeManager::CurrentLevelOfDishwasherUpgrade() const { return ReadLevel(DishwasherKey()); }
void UpgradeManager::SetCurrentLevelOfDishwasherUpgrade(int level) {
    WriteLevel(DishwasherKey(), level);
}

// Tries an exact match and then the nearest step. The saved level itself is left alone, so it
// matches again if the line later regains that step. Returns null for an empty line, for one
// holding only empty entries, or when there is no GameManager.
template <class T>
const T* UpgradeManager::CurrentStep(const std::vector<const T*>& line, const std::string& key,
                                     Reported& reported) const {
    if (line.empty() || !GameManager::Instance) return nullptr;
    const int level = ReadLevel(key);
    if (const T* step = FindById(line, level)) return step;
    const T* stand = Nearest(line, level);
    // Callers may ask every frame, so only a change of level logs again: 7 is logged once, then 9
    // once. `any` is needed because a fresh record already holds level 0, which could itself be
    // the bad level.
    if (!reported.any || reported.level != level) {
        reported = Reported{level, true};
        std::string message = std::string("Saved ") + key + " " + std::to_string(level) + " names no step; ";
        message += stand ? "using step " + std::to_string(stand->id) + "." : "the line has none.";
        GetWorld().GetLog().Write(message);
    }
    return stand;
}

const ItemUpgrade* UpgradeManager::CurrentItemUpgrade() const {
    return CurrentStep(itemUpgrades, ItemKey(), itemReported);
}
const StaminaUpgrade* UpgradeManager::CurrentStaminaUpgrade() const {
    return CurrentStep(staminaUpgrades, StaminaKey(), staminaReported);
}
const DishwasherUpgrade* UpgradeManager::CurrentDishwasherUpgrade() const {
    return CurrentStep(dishwasherUpgrades, DishwasherKey(), dishwasherReported);
}

// Both refusals come before the first change, so a failed purchase leaves money and level as they
// were. Only the price is read from `next`, so the caller has to pass the step whose id is the
// saved level plus one.
template <class T>
bool UpgradeManager::Buy(const std::vector<const T*>& line, const T& next, const std::string& key) {
    const int level = ReadLevel(key);
    // The INT_MAX test comes first because level + 1 would overflow there. From level 2 the line
    // must hold a step with id 3; at the last step nothing matches and no money is taken.
    if (level == INT_MAX || !FindById(line, level + 1)) return false;
    EconomyManager& economy = GameManager::Instance->EconomyManager();
    if (!economy.CheckForCurrency(CurrencyType::Money, next.price)) return false;
    economy.ForegoCurrency(CurrencyType::Money, next.price);
    WriteLevel(key, level + 1);
    return true;
}

bool UpgradeManager::UpgradeItem(const ItemUpgrade& next) { return Buy(itemUpgrades, next, ItemKey()); }
bool UpgradeManager::UpgradeStamina(const StaminaUpgrade& next) {
    return Buy(staminaUpgrades, next, StaminaKey());
}
bool UpgradeManager::UpgradeDishwasher(const DishwasherUpgrade& next) {
    return Buy(dishwasherUpgrades, next, DishwasherKey());
}

int UpgradeManager::GetPriceOfItemUpgrade(int id) const { return RequireById(itemUpgrades, id, kItemLine).price; }
int UpgradeManager::GetPriceOfStaminaUpgrade(int id) const {
    return RequireById(staminaUpgrades, id, kStaminaLine).price;
}
int UpgradeManager::GetPriceOfDishwasherUpgrade(int id) const {
    return RequireById(dishwasherUpgrades, id, kDishwasherLine).price;
}

const std::string& UpgradeManager::GetSpriteOfItemUpgrade(int id) const {
    // The function returns a reference, so the empty result needs a string that outlives the call.
    static const std::string none;
    const ItemUpgrade* step = FindById(itemUpgrades, id);
    // The tests run in this order because back() on an empty list is undefined, and the last entry
    // may have no item to take an icon from.
    if (!step || step->probabilities.empty() || !step->probabilities.back().item) return none;
    return step->probabilities.back().item->icon;
}

const std::string& UpgradeManager::ChangeEnvironmentSprite(int id) const {
    static const std::string none;
    const ItemUpgrade* step = FindById(itemUpgrades, id);
    return step ? step->changeEnvironment : none;
}

// The value is not checked against the line; a level that names no step is handled by the fallback
// in CurrentStep.
void UpgradeManager::UpgradeManually() { SetCurrentLevelOfItemUpgrade(levelToUpgrade); }

void UpgradeManager::Validate(const GamePrefabsData* catalogue, std::vector<std::string>& problems) const {
    CheckLine(itemUpgrades, kItemLine, problems);
    CheckLine(staminaUpgrades, kStaminaLine, problems);
    CheckLine(dishwasherUpgrades, kDishwasherLine, problems);
    for (const ItemUpgrade* step : itemUpgrades) {
        // CheckLine has already reported empty entries, so they are passed over here.
        if (!step) continue;
        const std::string name = std::string("Item upgrade step ") + std::to_string(step->id);
        if (step->customers.empty()) problems.push_back(name + " brings no customers.");
        if (step->environmentId < 0) problems.push_back(name + " names a negative environment id.");
        // Wider than int so the sum itself cannot wrap: two weights of 2000000000 add up to
        // 4000000000, which the INT_MAX test below then catches.
        long long total = 0;
        for (const Probability& p : step->probabilities) {
            total += p.percentage;
            if (p.percentage < 0) problems.push_back(name + ": \"" + p.name + "\" has a negative weight.");
            if (!p.item) {
                problems.push_back(name + ": \"" + p.name + "\" names no item.");
            } else if (catalogue && !catalogue->Find(p.item->prefabId)) {
                problems.push_back(name + ": the item of \"" + p.name + "\" names template id " +
                                   std::to_string(p.item->prefabId) + ", which the pool's catalogue lacks.");
            }
        }
        // The weights need not add up to 100: 30 and 50 pass with 80. A step without menu entries
        // totals 0 and is reported here too.
        if (total <= 0 || total > INT_MAX) problems.push_back(name + ": the menu weights must add up to a positive whole number.");
    }
    for (const DishwasherUpgrade* step : dishwasherUpgrades)
        if (step && step->takePlateTotal < 1)
            problems.push_back("Dishwasher upgrade step " + std::to_string(step->id) + " gathers fewer than 1 dish.");
}

}  // namespace Tovara
