#pragma once
// Analytics that go nowhere, until a sink is configured.
#include "engine/services/AnalyticsService.h"

namespace Engine {

class NullAnalytics : public AnalyticsService {
public:
    void GameStarted(int) override {}
    void GameFinished(bool, int, int) override {}
};

}  // namespace Engine
