/*
 * Compares FloatText::Shortest with the double that results from printing a float by the standard
 * library's shortest form and reading it back, over chosen, boundary and random values.
 */
#include "engine/storage/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace Engine {
namespace {

// The standard library's shortest round trip, where it has one: the files
// written before must read the same numbers.
double StandardShortest(float value) {
    char text[32];
    // The text is not null-terminated, so written.ptr marks its end for the parser. 0.1f prints as
    // 0.1 and comes back as the double 0.1, not as the float's exact value 0.100000001490116.
    const auto written = std::to_chars(text, text + sizeof text, value);
    double asDouble = 0;
    std::from_chars(text, written.ptr, asDouble);
    return asDouble;
}

TEST(FloatTextTest, MatchesTheStandardShortestDecimal) {
    std::vector<float> values = {0.1f, 0.5f, 1.0f, -2.5f, 3.14159265f, 1e-7f, 123456.789f, 16777216.0f,
                                 std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::epsilon()};
    // Powers of two are where the readable neighbours are spread unevenly.
    for (int e = -149; e <= 127; ++e) {
        const float power = std::ldexp(1.0f, e);
        values.insert(values.end(), {power, std::nextafter(power, 0.0f), -std::nextafter(power, INFINITY)});
    }
    // The fixed seed makes a failure repeatable. Random bit patterns reach all magnitudes, which a
    // uniform range would not; infinities and NaNs are dropped.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 200000; ++i) {
        std::uint32_t b = bits(random);
        float value;
        std::memcpy(&value, &b, sizeof value);
        if (std::isfinite(value)) values.push_back(value);
    }
    std::uniform_real_distribution<float> money(0.0f, 1000.0f);
    for (int i = 0; i < 20000; ++i) values.push_back(std::round(money(random) * 100.0f) / 100.0f);

    int mismatches = 0;
    for (float value : values) {
        if (FloatText::Shortest(value) == StandardShortest(value)) continue;
        if (++mismatches <= 5) ADD_FAILURE() << "differs for " << value;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(FloatTextTest, KeepsTheSignOfZero) {
    // 0.0 == -0.0 is true, so the comparison above cannot notice a lost sign.
    EXPECT_FALSE(std::signbit(FloatText::Shortest(0.0f)));
    EXPECT_TRUE(std::signbit(FloatText::Shortest(-0.0f)));
}

}  // namespace
}  // namespace Engine
