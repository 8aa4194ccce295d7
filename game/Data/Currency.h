#pragma once
#include <string>

#include "Data/CurrencyType.h"

namespace Tovara {

// An authored currency: which one, and its icon.
struct Currency {
    CurrencyType currencyType = CurrencyType::Money;
    std::string currencySprite;  // sprite name
};

}  // namespace Tovara
