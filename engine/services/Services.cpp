/*
 * Swaps the active sinks, with null selecting the silent member.
 */
#include "engine/services/Services.h"

namespace Engine {

Services::Services(World&) {}

void Services::SetHaptics(HapticsService* sink) {
    // Without this return, passing the owned sink in again would destroy it while still in use.
    if (sink == haptics) return;
    haptics = sink ? sink : &nullHaptics;
    ownedHaptics.reset();
}

void Services::SetAnalytics(AnalyticsService* sink) {
    if (sink == analytics) return;
    analytics = sink ? sink : &nullAnalytics;
    ownedAnalytics.reset();
}

}  // namespace Engine
