#include "Util/AbbreviationUtility.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace Tovara {

namespace {

// Largest threshold first.
constexpr std::array<std::pair<int, const char*>, 3> kAbbreviations{{
    {1000000000, "B"},
    {1000000, "M"},
    {1000, "K"},
}};

// q printed to 7 significant digits, then rounded to one decimal with halves
// going away from zero (q is positive here). Rounding the printed digits, not
// the binary value, keeps 1.05 at 1.1.
std::string OneDecimal(float q) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(q));
    char* rest = nullptr;
    long long whole = std::strtoll(digits, &rest, 10);
    int tenths = 0, hundredths = 0;
    if (*rest == '.') {
        if (rest[1] >= '0' && rest[1] <= '9') tenths = rest[1] - '0';
        if (tenths >= 0 && rest[1] && rest[2] >= '0' && rest[2] <= '9') hundredths = rest[2] - '0';
    }
    long long scaled = whole * 10 + tenths + (hundredths >= 5 ? 1 : 0);
    char out[32];
    std::snprintf(out, sizeof out, "%lld.%lld", scaled / 10, scaled % 10);
    return out;
}

}  // namespace

std::string AbbreviationUtility::Abbreviate(int value) {
    for (const auto& [threshold, suffix] : kAbbreviations) {
        if (value < threshold) continue;
        const float q = static_cast<float>(value) / static_cast<float>(threshold);
        if (q - std::floor(q) != 0.0f) return OneDecimal(q) + suffix;
        char whole[32];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(q));
        return std::string(whole) + suffix;
    }
    return std::to_string(value);
}

}  // namespace Tovara
