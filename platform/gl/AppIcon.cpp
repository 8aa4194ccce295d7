/*
 * Paints the icon from shapes on an IconCanvas and gives it out as packed RGB rows or as a PNG
 * file. WritePng calls Paint, which has PaintIcon lay the shapes down back to front and then turns
 * the canvas's pixels into the layout the callers want. Nothing is kept between calls, so each one
 * paints the icon again.
 */
#include "platform/gl/AppIcon.h"

#include <algorithm>
#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/gl/GlScreenshot.h"
#include "platform/gl/IconCanvas.h"

namespace Engine {

namespace {

using glm::vec2;
using glm::vec4;

constexpr vec4 kEvening{0.114f, 0.169f, 0.227f, 1.0f};  // #1d2b3a, the page's and the manifest's colour
constexpr vec4 kInk{0.20f, 0.13f, 0.11f, 1.0f};
constexpr vec4 kBelt{0.290f, 0.345f, 0.400f, 1.0f};
constexpr vec4 kBeltGroove{0.212f, 0.259f, 0.306f, 1.0f};
constexpr vec4 kPlate{0.957f, 0.937f, 0.902f, 1.0f};
constexpr vec4 kPlateWell{0.894f, 0.867f, 0.816f, 1.0f};
constexpr vec4 kOrange{0.941f, 0.639f, 0.227f, 1.0f};
constexpr vec4 kTomato{0.878f, 0.341f, 0.239f, 1.0f};
constexpr vec4 kHerb{0.424f, 0.749f, 0.353f, 1.0f};

void PaintIcon(IconCanvas& c) {
    // A centre and half extents of 0.5 fill the whole square. Paint drops the alpha channel and
    // relies on this, so this box must stay, and must stay first, or it would cover the rest.
    c.Box({0.5f, 0.5f}, {0.5f, 0.5f}, 0.0f, kEvening);
    c.Box({0.5f, 0.287f}, {0.422f, 0.068f}, 0.068f, kBelt);
    c.Box({0.5f, 0.305f}, {0.36f, 0.012f}, 0.0f, kBeltGroove);
    c.Outlined(0.012f, kInk, [&] { c.Ellipse({0.5f, 0.414f}, {0.332f, 0.113f}, kPlate); });
    c.Ellipse({0.5f, 0.430f}, {0.234f, 0.070f}, kPlateWell);
    c.Outlined(0.012f, kInk, [&] {
        c.Circle({0.430f, 0.512f}, 0.090f, kOrange);
        c.Circle({0.570f, 0.527f}, 0.078f, kTomato);
        c.Circle({0.504f, 0.582f}, 0.059f, kHerb);
    });
}

}  // namespace

std::vector<std::uint8_t> AppIcon::Paint(int size) {
    IconCanvas canvas(size);
    PaintIcon(canvas);
    // The canvas is opaque everywhere, so its premultiplied colours are the
    // colours themselves; its rows run bottom first.
    const std::vector<std::uint8_t>& rgba = canvas.Pixels();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Output row y comes from canvas row size - 1 - y, four bytes a pixel in and three
            // out. At size 4, pixel (1, 0) is read from byte (3 * 4 + 1) * 4 = 52 and written to
            // byte 3.
            const std::size_t from = (static_cast<std::size_t>(size - 1 - y) * size + x) * 4;
            std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(from), 3,
                        rgb.begin() + static_cast<std::ptrdiff_t>((static_cast<std::size_t>(y) * size + x) * 3));
        }
    return rgb;
}

bool AppIcon::WritePng(const std::filesystem::path& file, int size, std::string* error) {
    if (GlScreenshot::WritePng(file.string(), Paint(size), size, size)) return true;
    // The text is set on failure alone; a success leaves the caller's string as it was.
    if (error) *error = "cannot write " + file.string();
    return false;
}

}  // namespace Engine
