/*
 * Pins the easing curves by reference values at chosen points, by their behaviour at and near both
 * ends, and by their shape in between. It also checks the conversion between curves and names,
 * where ParseEase answers an unknown name with an empty optional and EaseFromName throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/tween/Ease.h"

namespace {

using Engine::Ease;

// One sample of a curve: the progress put in and the value that must come out, within 1e-5.
struct EasePoint {
    Ease ease;
    float progress;
    float expected;
};

// Reference values of the standard curves at chosen points.
const EasePoint Points[] = {
    {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},           {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},      {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InOutSine, 0.25f, 0.14644661f}, {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::OutBack, 0.5f, 1.0876975f},     {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutBounce, 0.2f, 0.3025f},      {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutQuart, 0.75f, 0.96875f},
};

TEST(EaseTest, CurvesHaveTheirReferenceValues) {
    for (const EasePoint& p : Points)
        EXPECT_NEAR(Engine::ApplyEase(p.ease, p.progress), p.expected, 1e-5f)
            << Engine::EaseName(p.ease) << " at " << p.progress;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    // Casting 0 to InOutBounce covers the whole enum only while InOutBounce is last and the values
    // have no gaps. A curve added after it would go untested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(Engine::ApplyEase(ease, 0.0f), 0.0f) << Engine::EaseName(ease);
        // Exact on purpose: a tween must land on its end value. The plain exponential formula
        // gives 1 - 2^-10 at the end, about 0.999, so the ends need their own handling.
        EXPECT_EQ(Engine::ApplyEase(ease, 1.0f), 1.0f) << Engine::EaseName(ease);
        // Progress past the end, as when a frame overshoots the duration, holds at 1.
        EXPECT_EQ(Engine::ApplyEase(ease, 1.5f), 1.0f) << Engine::EaseName(ease);
        // Continuous near the ends: no jump on the first or last frame.
        EXPECT_NEAR(Engine::ApplyEase(ease, 1e-4f), 0.0f, 0.02f) << Engine::EaseName(ease);
        EXPECT_NEAR(Engine::ApplyEase(ease, 1.0f - 1e-4f), 1.0f, 0.02f) << Engine::EaseName(ease);
    }
}

TEST(EaseTest, OvershootingCurvesLeaveTheUnitRangeAndTheOthersDoNot) {
    const Ease overshooting[] = {Ease::OutBack, Ease::OutElastic};
    for (Ease ease : overshooting) {
        float highest = 0;
        // One sample above 1 is enough. OutBack, for example, is already near 1.088 halfway.
        for (int i = 0; i <= 100; ++i) highest = std::max(highest, Engine::ApplyEase(ease, i / 100.0f));
        EXPECT_GT(highest, 1.0f) << Engine::EaseName(ease);
    }
    const Ease bounded[] = {Ease::OutQuad, Ease::InOutQuad, Ease::OutBounce, Ease::OutExpo, Ease::InOutSine};
    for (Ease ease : bounded) {
        float previous = 0;
        for (int i = 0; i <= 100; ++i) {
            const float v = Engine::ApplyEase(ease, i / 100.0f);
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
            // A bounce falls back between its hits, so only its range is checked. The other curves
            // here must never decrease.
            if (ease != Ease::OutBounce) {
                EXPECT_GE(v, previous) << Engine::EaseName(ease);
            }
            previous = v;
        }
    }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreErrors) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(Engine::EaseFromName(Engine::EaseName(ease)), ease);
    }
    EXPECT_EQ(Engine::EaseFromName("OutBack"), Ease::OutBack);
    // Names match by exact case.
    EXPECT_FALSE(Engine::ParseEase("outback").has_value());
    EXPECT_FALSE(Engine::ParseEase("").has_value());
    try {
        Engine::EaseFromName("Wobbly");
        // Reached only if nothing was thrown. The handler then checks that the message names the
        // bad input.
        FAIL() << "an unknown ease must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Wobbly"), std::string::npos);
    }
}

}  // namespace
