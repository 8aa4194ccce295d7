#pragma once
#include <string>

namespace Tovara {

// Writes money compactly: 1K, 2.5M, 1B.
class AbbreviationUtility {
public:
    static std::string Abbreviate(int value);
};

}  // namespace Tovara
