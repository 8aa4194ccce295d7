#include "engine/storage/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Engine {

namespace {

constexpr int kMostDigits = 9;  // enough for any float

// `value` with `digits` significant digits, in the C locale's scientific form.
double Rounded(double value, int digits, int& exponent) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    const char* e = text;
    while (*e && *e != 'e') ++e;
    exponent = *e ? std::atoi(e + 1) : 0;
    return std::strtod(text, nullptr);
}

// The digit count of a decimal in fixed and in scientific notation, the
// sign left out: the standard's shortest form is the one with fewer
// characters, fixed on a tie, and fixed notation of a whole number shows
// all of its digits, not only those needed to read it back.
bool WrittenAsWholeNumber(int digits, int exponent) {
    const int scientific = digits + (digits > 1 ? 1 : 0) + (std::abs(exponent) >= 100 ? 5 : 4);
    if (exponent < digits - 1) return false;
    return exponent + 1 <= scientific;
}

}  // namespace

double FloatText::Shortest(float value) {
    if (value == 0) return std::signbit(value) ? -0.0 : 0.0;
    for (int digits = 1; digits <= kMostDigits; ++digits) {
        int exponent = 0;
        double decimal = Rounded(value, digits, exponent);
        if (static_cast<float>(decimal) != value) {
            // Near a power of two the floats that read back are spread
            // unevenly around the value: the nearest decimal of this length
            // may miss where its neighbour one step away on the wide side
            // still reads back.
            const double step = std::pow(10.0, exponent - (digits - 1));
            const double wide = std::fabs(std::nextafter(value, 2 * value) - value) >
                                        std::fabs(std::nextafter(value, 0.0f) - value)
                                    ? decimal + std::copysign(step, value)
                                    : decimal - std::copysign(step, value);
            decimal = Rounded(wide, digits, exponent);
            if (static_cast<float>(decimal) != value) continue;
        }
        return WrittenAsWholeNumber(digits, exponent) ? static_cast<double>(value) : decimal;
    }
    return value;
}

}  // namespace Engine
