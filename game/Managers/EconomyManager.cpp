/*
 * Holds currency amounts in memory and mirrors them in the preference store. Initialize loads the
 * listed currencies; one not listed is loaded by Held at its first change. EarnCurrency and
 * ForegoCurrency then change the held value, store it and pass the old and new amounts to the bar.
 * Amount only reads, falling back to the store without caching.
 */
#include "Managers/EconomyManager.h"

#include <climits>
#include <cstdint>
#include <string>

#include "Data/Currency.h"
#include "Managers/DataManager.h"
#include "Managers/GameManager.h"
#include "Managers/UIManager.h"
#include "UI/UIs/EconomyUI.h"
#include "Util/Constants.h"

namespace Tovara {

namespace {
int Clamp(std::int64_t value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
}  // namespace

// Adds in 64 bits, where two ints cannot overflow, then clamps: INT_MAX plus 5 stays INT_MAX.
int EconomyManager::SaturatingAdd(int a, int b) { return Clamp(std::int64_t{a} + b); }

void EconomyManager::Initialize() {
    for (const Currency* currency : currencies) {
        if (!currency) continue;
        const CurrencyType type = currency->currencyType;
        const int amount = GameManager::Instance->DataManager().GetData(Key(type), 0);
        currencyAmounts.insert_or_assign(type, amount);
        UpdateDisplay(type, amount, amount);
    }
}

int& EconomyManager::Held(CurrencyType currencyType) {
    auto found = currencyAmounts.find(currencyType);
    if (found == currencyAmounts.end())
        found = currencyAmounts.emplace(currencyType, GameManager::Instance->DataManager().GetData(Key(currencyType), 0)).first;
    return found->second;
}

int EconomyManager::Amount(CurrencyType currencyType) const {
    const auto found = currencyAmounts.find(currencyType);
    if (found != currencyAmounts.end()) return found->second;
    // Builds the key itself because Key may add to its cache and so is not const.
    return GameManager::Instance->DataManager().GetData(std::string(ToString(currencyType)) + Constants::Words::AmountWord, 0);
}

void EconomyManager::EarnCurrency(CurrencyType currencyType, int amount, bool updateDisplay) {
    int& held = Held(currencyType);
    // Copied, since held is a reference into the map and is about to change.
    const int previous = held;
    held = SaturatingAdd(previous, amount);
    Store(currencyType, held);
    if (updateDisplay) UpdateDisplay(currencyType, previous, held);
}

void EconomyManager::ForegoCurrency(CurrencyType currencyType, int amount) {
    int& held = Held(currencyType);
    const int previous = held;
    const std::int64_t left = std::int64_t{previous} - amount;
    // Holding 30, a charge of 20 leaves 10, while a charge of 40 leaves the 30 untouched; the
    // unchanged amount is still stored and shown.
    if (left >= 0) held = Clamp(left);
    Store(currencyType, held);
    UpdateDisplay(currencyType, previous, held);
}

bool EconomyManager::CheckForCurrency(CurrencyType currencyType, int amount) const {
    return Amount(currencyType) >= amount;
}

void EconomyManager::Store(CurrencyType currencyType, int amount) {
    GameManager::Instance->DataManager().SetData(Key(currencyType), amount);
}

const std::string& EconomyManager::Key(CurrencyType currencyType) {
    // The key is built on first use, and later calls return the cached string.
    auto found = keys.find(currencyType);
    if (found == keys.end())
        found = keys.emplace(currencyType, std::string(ToString(currencyType)) + Constants::Words::AmountWord).first;
    return found->second;
}

void EconomyManager::UpdateDisplay(CurrencyType currencyType, int previousAmount, int currencyAmount) {
    if (EconomyUI* bar = GameManager::Instance->UIManager().economyUI)
        bar->UpdateCurrencyText(currencyType, previousAmount, currencyAmount);
}

}  // namespace Tovara
