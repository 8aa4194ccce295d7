/*
 * Logs presets in call order, with room for 256 before the list reallocates.
 */
#include "engine/services/RecordingHaptics.h"

namespace Engine {

RecordingHaptics::RecordingHaptics() { played.reserve(256); }

void RecordingHaptics::Play(HapticPreset preset) { played.push_back(preset); }

}  // namespace Engine
