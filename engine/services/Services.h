#pragma once
// The World's haptics and analytics sinks. Until a backend is configured both
// are silent ones, so game code always has a sink to call.
#include <memory>
#include <utility>

#include "engine/core/WorldSystem.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/HapticsService.h"
#include "engine/services/NullAnalytics.h"
#include "engine/services/NullHaptics.h"

namespace Engine {

class World;

class Services : public WorldSystem {
public:
    explicit Services(World& world);

    void OnPhase(FramePhase, float) override {}

    HapticsService& Haptics() const { return *haptics; }
    // A sink owned elsewhere, which must outlive its use here; null goes back
    // to the silent one.
    void SetHaptics(HapticsService* sink);
    // A sink owned by this system.
    template <class T, class... A>
    T& InstallHaptics(A&&... args) {
        auto made = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *made;
        ownedHaptics = std::move(made);
        haptics = &ref;
        return ref;
    }

    AnalyticsService& Analytics() const { return *analytics; }
    void SetAnalytics(AnalyticsService* sink);
    template <class T, class... A>
    T& InstallAnalytics(A&&... args) {
        auto made = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *made;
        ownedAnalytics = std::move(made);
        analytics = &ref;
        return ref;
    }

private:
    NullHaptics nullHaptics;
    NullAnalytics nullAnalytics;
    std::unique_ptr<HapticsService> ownedHaptics;
    std::unique_ptr<AnalyticsService> ownedAnalytics;
    HapticsService* haptics = &nullHaptics;
    AnalyticsService* analytics = &nullAnalytics;
};

}  // namespace Engine
