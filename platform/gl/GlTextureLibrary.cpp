/*
 * Paints small square patterns texel by texel in memory, uploads them as mipmapped GL textures and
 * keeps their ids by name. A request enters at Get, which looks in the cache, runs the matching
 * painter through Make, hands the bytes to Upload and stores the id. Empty and unknown names end
 * at one shared white texel. The GL context must be current when a texture is made and when the
 * library is destroyed.
 */
#include "platform/gl/GlTextureLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Engine {

namespace {

using Pixels = std::vector<std::uint8_t>;
constexpr int N = GlTextureLibrary::kSize;

// A repeatable hash of a texel, for grain.
float Noise(int x, int y) {
    // Unsigned arithmetic wraps on overflow, so these products are well defined for any texel; the
    // low 16 bits then scale to 0 to 1 inclusive.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

template <class Shade>
Pixels Make(const Shade& shade) {
    Pixels out(static_cast<std::size_t>(N * N * 4));
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Clamped before the cast to a byte: the wood formula's upper bound is 0.93 + 0.07 +
            // 0.015 = 1.015, which would round to 259 and wrap to 3, a nearly black channel.
            const glm::vec3 c = glm::clamp(shade(x, y), glm::vec3(0.0f), glm::vec3(1.0f));
            const std::size_t i = static_cast<std::size_t>((y * N + x) * 4);
            out[i] = static_cast<std::uint8_t>(std::lround(c.r * 255.0f));
            out[i + 1] = static_cast<std::uint8_t>(std::lround(c.g * 255.0f));
            out[i + 2] = static_cast<std::uint8_t>(std::lround(c.b * 255.0f));
            out[i + 3] = 255;
        }
    return out;
}

Pixels Belt() {
    return Make([](int x, int y) {
        // Two raised ribs across the belt per repeat, lit from above. Few
        // enough that a belt scrolled by a repeat every 7 or 8 frames (the
        // plates' speed) never moves a rib half its spacing in a frame, which
        // would make it seem to run backwards.
        const float phase = std::fmod(static_cast<float>(y), 32.0f) / 32.0f;
        const float rib = std::clamp(std::sin(phase * 6.2831853f) * 1.6f, -1.0f, 1.0f);
        // Only the two sides across u are darkened; a darker first or last row would show as a bar
        // at each repeat along the belt.
        const float edge = x < 3 || x >= N - 3 ? -0.05f : 0.0f;
        const float v = 0.22f + 0.07f * rib + edge + 0.03f * (Noise(x, y) - 0.5f);
        return glm::vec3(v, v * 1.02f, v * 1.08f);
    });
}

Pixels Checker() {
    return Make([](int x, int y) {
        // Eight squares fit across 64 texels, an even number, so the pattern meets itself when
        // repeated. Texel (8, 0) gives 1 + 0, dark; (8, 8) gives 1 + 1, light.
        const bool dark = ((x / 8) + (y / 8)) % 2 == 1;
        return glm::vec3(dark ? 0.78f : 1.0f);
    });
}

Pixels Tiles() {
    return Make([](int x, int y) {
        const bool grout = x % 16 == 0 || y % 16 == 0;
        // The hash takes the tile's index, not the texel's, so a tile has one flat shade between
        // 0.92 and 0.97.
        const float v = grout ? 0.72f : 0.97f - 0.05f * Noise(x / 16, y / 16);
        return glm::vec3(v);
    });
}

Pixels Wood() {
    // Planks run along v: forwards on a floor, upwards on a wall.
    return Make([](int x, int y) {
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        // The inner sines make about one and four cycles over 64 texels, so the grain's bends
        // nearly meet at the left and right edges.
        const float grain = std::sin(fy * 0.35f + 2.0f * std::sin(fx * 0.098f) + 0.5f * std::sin(fx * 0.39f));
        const bool seam = x % 32 == 0;
        const float v = seam ? 0.78f : 0.93f + 0.07f * grain + 0.03f * (Noise(y, x) - 0.5f);
        return glm::vec3(v, v * 0.97f, v * 0.94f);
    });
}

Pixels Stripes() {
    return Make([](int x, int) { return glm::vec3((x / 16) % 2 == 0 ? 1.0f : 0.85f); });
}

Pixels Grid() {
    return Make([](int x, int y) {
        const bool line = x % 32 < 2 || y % 32 < 2;
        return glm::vec3(line ? 0.8f : 1.0f);
    });
}

}  // namespace

GlTextureLibrary::~GlTextureLibrary() {
    for (auto& [name, id] : textures)
        if (id) glDeleteTextures(1, &id);
    if (white) glDeleteTextures(1, &white);
}

// Expects size * size RGBA texels, with size at least 1, since the loop ends only at the 1x1
// level. Leaves the new texture bound.
GLuint GlTextureLibrary::Upload(const unsigned char* rgba, int size, bool repeat) const {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The mip levels are averaged here: a driver's glGenerateMipmap may
    // compile shaders to do it, which costs more than the averaging.
    Pixels level(rgba, rgba + static_cast<std::size_t>(size * size * 4));
    int levels = 0;
    for (int s = size;; s /= 2) {
        glTexImage2D(GL_TEXTURE_2D, levels++, GL_RGBA8, s, s, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        if (s == 1) break;
        Pixels half(static_cast<std::size_t>((s / 2) * (s / 2) * 4));
        for (int y = 0; y < s / 2; ++y)
            for (int x = 0; x < s / 2; ++x)
                for (int c = 0; c < 4; ++c) {
                    const auto at = [&](int sx, int sy) {
                        return static_cast<int>(level[static_cast<std::size_t>((sy * s + sx) * 4 + c)]);
                    };
                    // Adding 2 rounds to nearest: texels 1, 1, 1, 0 average to 1, where plain
                    // division gives 0 and would darken each smaller level.
                    half[static_cast<std::size_t>((y * (s / 2) + x) * 4 + c)] = static_cast<std::uint8_t>(
                        (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1) + 2) / 4);
                }
        level = std::move(half);
    }
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A size of 64 uploads seven levels, 64 down to 1, so the last index is 6.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    // Both choices read a single mip level; the cheap one also takes a single texel of it instead
    // of blending four.
    const GLint minify = cheap ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, size > 1 ? minify : GL_NEAREST);
    return id;
}

GLuint GlTextureLibrary::White() {
    if (!white) {
        const unsigned char texel[4] = {255, 255, 255, 255};
        white = Upload(texel, 1, true);
    }
    return white;
}

GLuint GlTextureLibrary::Get(std::string_view name) {
    if (name.empty()) return White();
    if (auto it = textures.find(name); it != textures.end()) return it->second ? it->second : White();
    Pixels pixels;
    if (name == "belt") pixels = Belt();
    else if (name == "checker") pixels = Checker();
    else if (name == "tiles") pixels = Tiles();
    else if (name == "wood") pixels = Wood();
    else if (name == "stripes") pixels = Stripes();
    else if (name == "grid") pixels = Grid();
    // An unknown name is remembered as 0, so it is looked up only once.
    const GLuint id = pixels.empty() ? 0 : Upload(pixels.data(), N, true);
    // Unknown names store 0, not the white texture's id, so the destructor does not delete that id
    // twice.
    textures.emplace(std::string(name), id);
    return id ? id : White();
}

}  // namespace Engine
