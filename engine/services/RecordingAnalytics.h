#pragma once
// Analytics for tests: every event, in order.
#include <string>
#include <vector>

#include "engine/services/AnalyticsService.h"

namespace Engine {

class RecordingAnalytics : public AnalyticsService {
public:
    struct Event {
        std::string name;  // kGameStarted or kGameFinished
        std::string level;
        bool completed = false;  // game finished only
        float score = 0.0f;      // game finished only
        friend bool operator==(const Event&, const Event&) = default;
    };

    void GameStarted(const std::string& level) override;
    void GameFinished(bool completed, float score, const std::string& level) override;

    const std::vector<Event>& Events() const { return events; }
    void Clear() { events.clear(); }

private:
    std::vector<Event> events;
};

}  // namespace Engine
