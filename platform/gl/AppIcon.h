#pragma once
// The game's own icon for home screens and browser tabs: a plate of food on
// the belt, on the game's evening blue, painted with the icon canvas at any
// size. The whole square is painted (no transparency), so that a phone may
// cut it to its own shape; what matters stays inside the middle circle of
// four fifths of the width that such a cut keeps.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class AppIcon {
public:
    // The icon as RGB rows, top first, `size` pixels square.
    static std::vector<std::uint8_t> Paint(int size);
    // Writes the icon at `size` as a PNG; false (with *error set) if it could not.
    static bool WritePng(const std::filesystem::path& file, int size, std::string* error = nullptr);
};

}  // namespace Engine
