/*
 * Reads the bound framebuffer back as RGBA, drops the alpha, flips the rows in place to top first
 * and hands tightly packed RGB to the PNG writer.
 */
#include "platform/gl/GlScreenshot.h"

#include "platform/gl/GlApi.h"

#include <algorithm>
#include <stb_image_write.h>

namespace Engine {

// An odd height leaves the middle row where it is: with 5 rows, 0 and 4 swap, then 1 and 3.
std::vector<std::uint8_t> GlScreenshot::Read(int width, int height) {
    const auto row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height));
    // The pack alignment stays at 1 after the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // RGBA is the one format every GL (ES too) reads back.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (std::size_t i = 0, n = rgba.size() / 4; i < n; ++i) std::copy_n(&rgba[i * 4], 3, &pixels[i * 3]);
    // OpenGL's first row is the bottom one.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row));
    return pixels;
}

// The stride is width * 3, so rgb must hold unpadded rows, as Read returns them. False when the
// file cannot be written.
bool GlScreenshot::WritePng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height) {
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

}  // namespace Engine
