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
        int level = 0;
        bool completed = false;  // game finished only
        int score = 0;           // game finished only
        friend bool operator==(const Event&, const Event&) = default;
    };

    void GameStarted(int levelNumber) override;
    void GameFinished(bool completed, int score, int levelNumber) override;

    const std::vector<Event>& Events() const { return events; }
    void Clear() { events.clear(); }

private:
    std::vector<Event> events;
};

}  // namespace Engine
