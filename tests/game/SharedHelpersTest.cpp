/*
 * Exercises the small helpers shared by game code: delayed actions, number abbreviation, weighted
 * random choice, name search in the transform tree, and vector helpers. Tests that need objects
 * build their own world, where time passes only through explicit Step calls. The random tests use
 * fixed seeds.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "Util/AbbreviationUtility.h"
#include "Util/CoroutineHelper.h"
#include "Util/Extensions.h"
#include "engine/core/World.h"

namespace Tovara {
namespace {

struct Host : Engine::Component {};

TEST(DelayedAction, RunsInALaterFrameAndNeverForADeactivatedHost) {
    Engine::World world;
    auto& object = world.CreateObject("host");
    auto& host = object.AddComponent<Host>();
    int ran = 0;
    CoroutineHelper::DelayedAction(host, [&] { ++ran; }, 0.0f, false);
    EXPECT_EQ(ran, 0);
    world.Step(1.0f / 60);
    EXPECT_EQ(ran, 1);

    // The host goes inactive and active again before a frame passes, and that alone cancels the
    // wait. The 20 steps cover about 0.33 s, well past the 0.1 s delay, yet ran stays 1.
    CoroutineHelper::DelayedAction(host, [&] { ++ran; }, 0.1f, false);
    object.SetActive(false);
    object.SetActive(true);
    for (int i = 0; i < 20; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(ran, 1);

    CoroutineHelper::DelayedAction(host, nullptr, 0.0f, true);  // an empty action just waits
    world.Step(1.0f / 60);
}

TEST(Abbreviate, MatchesTheTableOfExamples) {
    // The unit is picked before rounding, so 999999 gives 1000.0K and not 1M. Only exact multiples
    // drop the decimal: 2000 is 2K, but 1999 rounds to 2.0K. Negative numbers come back
    // unshortened.
    const std::pair<int, const char*> cases[] = {
        {999, "999"},       {1000, "1K"},         {1050, "1.1K"},        {1250, "1.3K"},
        {1500, "1.5K"},     {1999, "2.0K"},       {2000, "2K"},          {12345, "12.3K"},
        {999999, "1000.0K"}, {1000000, "1M"},     {2500000, "2.5M"},     {123456789, "123.5M"},
        {1000000000, "1B"}, {2147483647, "2.1B"}, {0, "0"},              {-1500, "-1500"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(AbbreviationUtility::Abbreviate(value), text) << value;
}

TEST(RandomProb, DrawsByWeightAndNeverPicksZeroEntries) {
    Engine::Random random(3);
    EXPECT_EQ(Extensions::RandomProb(std::array{0, 0}, random), -1);
    EXPECT_EQ(Extensions::RandomProb(std::span<const int>{}, random), -1);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Extensions::RandomProb(std::array{0, 5}, random), 1);

    // The weights add up to 100, so weight / 100 is the expected share. Weight 20 should be drawn
    // about 4000 times in 20000, and the tolerance allows 300 either way.
    const std::array weights{5, 15, 20, 20, 20, 15, 5};
    std::array<int, 7> counts{};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(Extensions::RandomProb(weights, random))];
    for (std::size_t i = 0; i < weights.size(); ++i)
        EXPECT_NEAR(counts[i] / double(draws), weights[i] / 100.0, 0.015) << i;
    EXPECT_THROW(Extensions::RandomProb(std::array{-3}, random), std::out_of_range);
}

TEST(FindDeepChild, SearchesBreadthFirstFromTheParentItself) {
    Engine::World world;
    auto& root = world.CreateObject("EatHand");
    EXPECT_EQ(Extensions::FindDeepChild(root.GetTransform(), "EatHand"), &root.GetTransform());

    auto& body = world.CreateObject("Body");
    auto& arm = world.CreateObject("Arm", &body.GetTransform());
    auto& deepHand = world.CreateObject("EatHand", &arm.GetTransform());
    auto& shallowHand = world.CreateObject("EatHand", &body.GetTransform());
    // The deeper hand is still found below this inactive arm once the shallow one is renamed. The
    // arm was also created before the shallow hand, so a depth-first search would meet the deeper
    // one first.
    arm.SetActive(false);
    EXPECT_EQ(Extensions::FindDeepChild(body.GetTransform(), "EatHand"), &shallowHand.GetTransform());
    shallowHand.SetName("Other");
    EXPECT_EQ(Extensions::FindDeepChild(body.GetTransform(), "EatHand"), &deepHand.GetTransform());
    EXPECT_EQ(Extensions::FindDeepChild(body.GetTransform(), "eathand"), nullptr);
}

TEST(Extensions, RandomizeStaysInsideTheBoxAndFloat3TreatsNaNAsEqual) {
    Engine::Random random(5);
    glm::vec3 v{};
    for (int i = 0; i < 100; ++i) {
        Extensions::Randomize(v, {-1, 2, 3}, {1, 2, 4}, random);
        EXPECT_TRUE(v.x >= -1 && v.x <= 1 && v.y == 2 && v.z >= 3 && v.z <= 4);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    using F = Extensions::Float3;
    // Plain float comparison says NaN differs from itself. Values that compare equal must also
    // hash equal, which the last check covers.
    EXPECT_EQ(F(nan, 1, 2), F(nan, 1, 2));
    EXPECT_NE(F(0, 1, 2), F(0, 1, 3));
    EXPECT_EQ(F(nan, 1, 2).GetHashCode(), F(nan, 1, 2).GetHashCode());
}

}  // namespace
}  // namespace Tovara
