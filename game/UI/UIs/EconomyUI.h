#pragma once
#include <array>

#include "Data/CurrencyType.h"
#include "UI/UIBase.h"

namespace Tovara {

// The currency bar: one icon and one number per currency.
class EconomyUI : public UIBase {
public:
    void Initialize() {}
    void UpdateCurrencyText(CurrencyType currencyType, int /*previousAmount*/, int currencyAmount) {
        shown[static_cast<std::size_t>(currencyType)] = currencyAmount;
    }
    int Shown(CurrencyType type) const { return shown[static_cast<std::size_t>(type)]; }

private:
    std::array<int, 2> shown{};
};

}  // namespace Tovara
