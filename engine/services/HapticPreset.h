#pragma once
// The haptic patterns a device can play; the game uses Success, Failure,
// Medium and Heavy.
namespace Engine {

enum class HapticPreset { Selection, Success, Warning, Failure, Light, Medium, Heavy, Rigid, Soft };

constexpr const char* HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return "Selection";
        case HapticPreset::Success: return "Success";
        case HapticPreset::Warning: return "Warning";
        case HapticPreset::Failure: return "Failure";
        case HapticPreset::Light: return "Light";
        case HapticPreset::Medium: return "Medium";
        case HapticPreset::Heavy: return "Heavy";
        case HapticPreset::Rigid: return "Rigid";
        case HapticPreset::Soft: return "Soft";
    }
    return "Unknown";
}

}  // namespace Engine
