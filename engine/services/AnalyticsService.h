#pragma once
// What an analytics sink implements: one event when a day is set up and one
// when it ends.
namespace Engine {

class AnalyticsService {
public:
    static constexpr const char* kGameStarted = "game started";
    static constexpr const char* kGameFinished = "game finished";

    virtual ~AnalyticsService() = default;
    virtual void GameStarted(int levelNumber) = 0;
    virtual void GameFinished(bool completed, int score, int levelNumber) = 0;
};

}  // namespace Engine
