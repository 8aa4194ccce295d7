#pragma once
// Haptics for tests: every preset played, in order.
#include <vector>

#include "engine/services/HapticsService.h"

namespace Engine {

class RecordingHaptics : public HapticsService {
public:
    RecordingHaptics();
    void Play(HapticPreset preset) override;

    const std::vector<HapticPreset>& Played() const { return played; }
    void Clear() { played.clear(); }

private:
    std::vector<HapticPreset> played;
};

}  // namespace Engine
