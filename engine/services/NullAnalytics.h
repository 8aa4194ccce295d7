#pragma once
// Analytics that go nowhere, until a sink is configured.
#include "engine/services/AnalyticsService.h"

namespace Engine {

class NullAnalytics : public AnalyticsService {
public:
    void GameStarted(const std::string&) override {}
    void GameFinished(bool, float, const std::string&) override {}
};

}  // namespace Engine
