#include "platform/gl/LaunchPicture.h"

#include <algorithm>
#include <cmath>
#include "platform/gl/GlApi.h"
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace Engine {

namespace {

// Where a coordinate falls between the field's texel centres, as a linear
// texture filter reads it (clamped to the edge): the two texels and the
// weight of the second.
struct Between {
    int first, second;
    float weight;
};

// Takes a coordinate in texels, where texel i has its centre at i + 0.5: 2.75 lies a quarter of
// the way from texel 2 to texel 3. At 0.2 both indices clamp to 0, so the weight no longer
// matters.
Between Locate(float coordinate, int size) {
    const float at = coordinate - 0.5f;
    const int below = static_cast<int>(std::floor(at));
    return {std::clamp(below, 0, size - 1), std::clamp(below + 1, 0, size - 1), at - static_cast<float>(below)};
}

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// The sky's alpha is taken as 1, so the picture is opaque and Draw can leave the alpha bytes at
// 255.
LaunchPicture::LaunchPicture(int windowWidth, int windowHeight, const glm::vec4& skyColour)
    : width(windowWidth), height(windowHeight), sky(skyColour.r, skyColour.g, skyColour.b, 1.0f) {}

void LaunchPicture::AddGlyph(Bitmap field, glm::vec2 min, glm::vec2 max, const glm::vec4& color) {
    // Draw divides by the rectangle's size, and a field of no texels would give Locate an upper
    // limit of -1.
    if (field.width <= 0 || field.height <= 0 || max.x <= min.x || max.y <= min.y) return;
    glyphs.push_back({std::move(field), min, max, glm::vec4(glm::vec3(color) * color.a, color.a)});
}

// Rounds outwards with an exclusive end: 2.3 to 5.1 covers pixels 2 to 5, so x1 is 6.
PixelRect LaunchPicture::Covered(const PlacedField& glyph) {
    return {static_cast<int>(std::floor(glyph.min.x)), static_cast<int>(std::floor(glyph.min.y)),
            static_cast<int>(std::ceil(glyph.max.x)), static_cast<int>(std::ceil(glyph.max.y))};
}

PixelRect LaunchPicture::Area() const {
    PixelRect area;
    for (const PlacedField& glyph : glyphs) area = area.Union(Covered(glyph));
    return area.Intersection(PixelRect{0, 0, width, height});
}

std::vector<std::uint8_t> LaunchPicture::Compose() const {
    const PixelRect area = Area();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(area.Area()) * 4);
    const std::uint8_t skyBytes[4] = {Byte(sky.r), Byte(sky.g), Byte(sky.b), 255};
    for (std::size_t at = 0; at < pixels.size(); at += 4) std::copy(skyBytes, skyBytes + 4, pixels.begin() + at);
    for (const PlacedField& glyph : glyphs) Draw(glyph, area, pixels);
    return pixels;
}

void LaunchPicture::Draw(const PlacedField& glyph, const PixelRect& area, std::vector<std::uint8_t>& pixels) const {
    const PixelRect rect = area.Intersection(Covered(glyph));
    if (rect.Empty()) return;
    // The distance at each pixel's centre, over whole blocks of 2 x 2 pixels:
    // a rasteriser shades a block at once and takes the change across it
    // for the change from pixel to pixel that sets the edge's width.
    const int x0 = rect.x0 & ~1, y0 = rect.y0 & ~1;
    const int columns = ((rect.x1 + 1) & ~1) - x0, rows = ((rect.y1 + 1) & ~1) - y0;
    const float texelsX = static_cast<float>(glyph.field.width) / (glyph.max.x - glyph.min.x);
    const float texelsY = static_cast<float>(glyph.field.height) / (glyph.max.y - glyph.min.y);
    // The horizontal lookup is the same in every row, so it is done once per column.
    std::vector<Between> across(static_cast<std::size_t>(columns));
    for (int column = 0; column < columns; ++column)
        across[static_cast<std::size_t>(column)] =
            Locate((static_cast<float>(x0 + column) + 0.5f - glyph.min.x) * texelsX, glyph.field.width);
    std::vector<float> distances(static_cast<std::size_t>(columns * rows));
    const std::uint8_t* field = glyph.field.pixels.data();
    for (int row = 0; row < rows; ++row) {
        // The field's rows run down.
        const Between down = Locate((glyph.max.y - (static_cast<float>(y0 + row) + 0.5f)) * texelsY, glyph.field.height);
        const std::uint8_t* upper = field + static_cast<std::size_t>(down.first * glyph.field.width);
        const std::uint8_t* lower = field + static_cast<std::size_t>(down.second * glyph.field.width);
        for (int column = 0; column < columns; ++column) {
            const Between& b = across[static_cast<std::size_t>(column)];
            const float top = upper[b.first] + (upper[b.second] - upper[b.first]) * b.weight;
            const float bottom = lower[b.first] + (lower[b.second] - lower[b.first]) * b.weight;
            distances[static_cast<std::size_t>(row * columns + column)] = (top + (bottom - top) * down.weight) / 255.0f;
        }
    }
    auto distanceAt = [&](int x, int y) { return distances[static_cast<std::size_t>((y - y0) * columns + x - x0)]; };
    const int areaWidth = area.x1 - area.x0;
    for (int y = rect.y0; y < rect.y1; ++y) {
        for (int x = rect.x0; x < rect.x1; ++x) {
            const float distance = distanceAt(x, y);
            const int blockX = x & ~1, blockY = y & ~1;
            // The change across the block and the change down it, added as GLSL's fwidth does: at
            // x = 5 the pair is 4 and 5. Whole blocks were sampled above, so both exist even at
            // the rectangle's rim.
            const float change = std::abs(distanceAt(blockX + 1, y) - distanceAt(blockX, y)) +
                                 std::abs(distanceAt(x, blockY + 1) - distanceAt(x, blockY));
            // The floor keeps smoothstep's two limits apart where the field is flat; a change of
            // 0.1 gives a ramp from 0.44 to 0.56.
            const float edge = std::max(change * 0.6f, 1e-3f);
            const float cover = glm::smoothstep(0.5f - edge, 0.5f + edge, distance);
            if (cover <= 0.0f) continue;
            const glm::vec4 source = glyph.color * cover;
            // Window rows count up and picture rows down: in an area from 10 to 20, y = 19 goes to
            // row 0.
            const int fromTop = area.y1 - 1 - y;
            std::uint8_t* pixel = &pixels[static_cast<std::size_t>((fromTop * areaWidth + x - area.x0) * 4)];
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = Byte(source[channel] + static_cast<float>(pixel[channel]) / 255.0f * (1.0f - source.a));
        }
    }
}

void LaunchPicture::Show(GlDialect dialect) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const PixelRect area = Area();
    if (area.Empty()) return;

    PutInWindow(dialect, area, Compose());
}

void LaunchPicture::PutInWindow(GlDialect dialect, const PixelRect& area, std::vector<std::uint8_t> pixels) {
    const bool bgra = dialect == GlDialect::Desktop330;  // OpenGL ES reads RGBA only
    if (bgra)
        for (std::size_t at = 0; at < pixels.size(); at += 4) std::swap(pixels[at], pixels[at + 2]);
    const int w = area.x1 - area.x0, h = area.y1 - area.y0;
    GLuint texture = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Unsized, so that the driver may keep the bytes as they come.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, bgra ? GL_BGRA : GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);  // a scissored copy is a draw to a software rasteriser
    // The rows run down, so the copy turns them over: of the same size, with
    // no filtering, it is a plain copy where the window's rows run down too.
    glBlitFramebuffer(0, h, w, 0, area.x0, area.y0, area.x1, area.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
}

}  // namespace Engine
