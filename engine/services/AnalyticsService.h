#pragma once
// What an analytics sink implements: one event when a day is set up and one
// when it ends. The publisher's contract carries the level as decimal text and
// the score as a float.
#include <string>

namespace Engine {

class AnalyticsService {
public:
    static constexpr const char* kGameStarted = "game started";
    static constexpr const char* kGameFinished = "game finished";

    virtual ~AnalyticsService() = default;
    virtual void GameStarted(const std::string& level) = 0;
    virtual void GameFinished(bool completed, float score, const std::string& level) = 0;
};

}  // namespace Engine
