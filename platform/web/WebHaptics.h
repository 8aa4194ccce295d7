#pragma once
// Haptics on a phone's vibration motor through the browser's vibrate call,
// with patterns of about the length and strength of the desktop's rumbles.
// Where the browser cannot vibrate, playing does nothing. The game's
// vibration switch is honoured before a preset reaches this sink.
#include <string>

#include "engine/services/HapticsService.h"

namespace Engine {

class WebHaptics : public HapticsService {
public:
    void Play(HapticPreset preset) override;
    // The pattern for a preset, as vibrate takes it: on and off times in ms.
    static std::string Pattern(HapticPreset preset);
};

}  // namespace Engine
