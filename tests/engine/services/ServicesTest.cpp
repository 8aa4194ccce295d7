/*
 * Shows that haptics and analytics can be called with or without a configured sink, and that the
 * recording sinks keep what they receive in order. Services comes from the world and passes calls
 * on to its current sinks, which are either set by pointer or installed by type. Setting null
 * returns to silence, so callers need no check of their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/Services.h"

namespace {

using Engine::HapticPreset;
using Engine::RecordingAnalytics;
using Engine::RecordingHaptics;
using Engine::Services;

TEST(ServicesTest, SilentSinksServeUntilOthersAreConfigured) {
    Engine::World world;
    Services& services = world.System<Services>();
    services.Haptics().Play(HapticPreset::Heavy);  // nothing to observe, but always callable
    services.Analytics().GameStarted("1");

    // Both recorders live on the test's stack and are destroyed before the world, which is
    // declared earlier; setting null below takes them out of use first.
    RecordingHaptics haptics;
    RecordingAnalytics analytics;
    services.SetHaptics(&haptics);
    services.SetAnalytics(&analytics);
    services.Haptics().Play(HapticPreset::Success);
    services.Analytics().GameStarted("2");
    services.SetHaptics(nullptr);
    services.SetAnalytics(nullptr);
    services.Haptics().Play(HapticPreset::Failure);
    services.Analytics().GameStarted("3");

    // Only the call made while the recorder was set arrives, not the ones before and after.
    EXPECT_EQ(haptics.Played(), std::vector<HapticPreset>{HapticPreset::Success});
    ASSERT_EQ(analytics.Events().size(), 1u);
    EXPECT_EQ(analytics.Events()[0].level, "2");
}

TEST(ServicesTest, RecordingHapticsKeepThePresetsInOrder) {
    Engine::World world;
    auto& haptics = world.System<Services>().InstallHaptics<RecordingHaptics>();
    // Heavy appears twice in a row to show that repeats are kept and not merged.
    const std::vector<HapticPreset> played = {HapticPreset::Medium, HapticPreset::Failure, HapticPreset::Heavy,
                                              HapticPreset::Heavy, HapticPreset::Success};
    for (HapticPreset p : played) world.System<Services>().Haptics().Play(p);
    EXPECT_EQ(haptics.Played(), played);
    haptics.Clear();
    EXPECT_TRUE(haptics.Played().empty());
    EXPECT_STREQ(Engine::HapticPresetName(HapticPreset::Medium), "Medium");
}

TEST(ServicesTest, RecordingAnalyticsKeepTheEventsInOrder) {
    Engine::World world;
    auto& analytics = world.System<Services>().InstallAnalytics<RecordingAnalytics>();
    Engine::AnalyticsService& sink = world.System<Services>().Analytics();
    sink.GameStarted("1");
    sink.GameFinished(false, 40.0f, "1");
    sink.GameStarted("1");
    sink.GameFinished(true, 75.0f, "1");
    // A start event has no result or score, so those fields hold false and 0 and whole events can
    // be compared.
    const std::vector<RecordingAnalytics::Event> expected = {
        {"game started", "1", false, 0.0f},
        {"game finished", "1", false, 40.0f},
        {"game started", "1", false, 0.0f},
        {"game finished", "1", true, 75.0f},
    };
    EXPECT_EQ(analytics.Events(), expected);
}

}  // namespace
