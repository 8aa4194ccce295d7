#pragma once
// Haptics where there is nothing to vibrate.
#include "engine/services/HapticsService.h"

namespace Engine {

class NullHaptics : public HapticsService {
public:
    void Play(HapticPreset) override {}
};

}  // namespace Engine
