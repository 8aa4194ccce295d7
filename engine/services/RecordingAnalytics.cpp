/*
 * Appends one entry per call, in call order; a started event is stored as not completed with score
 * zero.
 */
#include "engine/services/RecordingAnalytics.h"

namespace Engine {

void RecordingAnalytics::GameStarted(const std::string& level) { events.push_back({kGameStarted, level, false, 0.0f}); }

void RecordingAnalytics::GameFinished(bool completed, float score, const std::string& level) {
    events.push_back({kGameFinished, level, completed, score});
}

}  // namespace Engine
