#pragma once
#include <cstdint>

namespace Tovara {

enum class CurrencyType : std::int32_t { Money = 0, Diamond = 1 };

// "Money", "Diamond"; the currency's saved amount lives under this name + "Amount".
const char* ToString(CurrencyType type);

}  // namespace Tovara
