/*
 * Turns motion kinds into names and back through one table whose order must match the enum.
 */
#include "engine/animation/MotionKind.h"

#include <array>

namespace Engine {

namespace {

constexpr std::array<std::string_view, static_cast<std::size_t>(MotionKind::Count)> kNames = {
    "Idle", "Walk", "Sit", "Eat", "Angry", "Dance", "Wave", "WaveBoth", "Cheer", "Sad"};

}  // namespace

std::string_view MotionKindName(MotionKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    // Count is 10, past the last index, so it gives an empty view.
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

// Matching is exact, including case.
std::optional<MotionKind> ParseMotionKind(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<MotionKind>(i);
    return std::nullopt;
}

}  // namespace Engine
