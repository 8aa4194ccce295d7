#pragma once
// The wallet: one whole amount per currency, loaded at start-up and saved
// under "<Type>Amount" after every change. Amounts stop at the 32-bit limits
// instead of wrapping.
#include <map>
#include <string>
#include <vector>

#include "Data/CurrencyType.h"
#include "engine/core/Component.h"

namespace Tovara {

struct Currency;

class EconomyManager : public Engine::Component {
public:
    // Authored: one entry per currency, in the order the currency bar pairs them.
    std::vector<const Currency*> currencies;

    void Initialize();

    // Adds `amount`; the bar is told only when `updateDisplay`.
    void EarnCurrency(CurrencyType currencyType, int amount, bool updateDisplay);
    // Spends `amount`, or nothing when not enough is held. Always tells the bar.
    void ForegoCurrency(CurrencyType currencyType, int amount);
    bool CheckForCurrency(CurrencyType currencyType, int amount) const;

    const std::map<CurrencyType, int>& CurrencyAmounts() const { return currencyAmounts; }
    // The amount held. A currency with no authored asset is still kept and
    // saved like the others (it is only missing from the currency bar).
    int Amount(CurrencyType currencyType) const;

    // a + b, held to the range of a 32-bit int.
    static int SaturatingAdd(int a, int b);

private:
    int& Held(CurrencyType currencyType);
    void Store(CurrencyType currencyType, int amount);
    void UpdateDisplay(CurrencyType currencyType, int previousAmount, int currencyAmount);
    const std::string& Key(CurrencyType currencyType);

    std::map<CurrencyType, int> currencyAmounts;
    std::map<CurrencyType, std::string> keys;  // "MoneyAmount", "DiamondAmount"
};

}  // namespace Tovara
