#pragma once
// Reads the window's framebuffer back and writes it as a PNG (RGB, top row
// first). Used by the --screenshot mode and by the window tests.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class GlScreenshot {
public:
    // RGB rows, top first, of the bound read framebuffer.
    static std::vector<std::uint8_t> Read(int width, int height);
    static bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height);
};

}  // namespace Engine
