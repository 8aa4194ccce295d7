#pragma once
// What a haptics backend implements (controller rumble on desktop, a phone's
// vibration motor). Playing is fire and forget.
#include "engine/services/HapticPreset.h"

namespace Engine {

class HapticsService {
public:
    virtual ~HapticsService() = default;
    virtual void Play(HapticPreset preset) = 0;
};

}  // namespace Engine
