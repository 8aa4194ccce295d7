/*
 * Stores each call as one Event, with completed and score set to false and 0 for a start.
 */
#include "engine/services/RecordingAnalytics.h"

namespace Engine {

void RecordingAnalytics::GameStarted(int levelNumber) { events.push_back({kGameStarted, levelNumber, false, 0}); }

void RecordingAnalytics::GameFinished(bool completed, int score, int levelNumber) {
    events.push_back({kGameFinished, levelNumber, completed, score});
}

}  // namespace Engine
