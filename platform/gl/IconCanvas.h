#pragma once
// A small square picture painted from signed-distance shapes, for the icons
// the sprite atlas makes in code. Coordinates run from 0 to 1 across the
// square with y up; every shape is anti-aliased over one pixel and laid over
// what is there (premultiplied alpha). Rows are stored bottom first, as
// OpenGL reads texture rows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <initializer_list>
#include <vector>

namespace Engine {

class IconCanvas {
public:
    explicit IconCanvas(int size);

    int Size() const { return size; }
    // Premultiplied RGBA, bottom row first.
    const std::vector<std::uint8_t>& Pixels() const;

    // Colours are straight (not premultiplied) RGBA.
    void Circle(glm::vec2 centre, float radius, glm::vec4 color);
    void Ellipse(glm::vec2 centre, glm::vec2 radii, glm::vec4 color);
    void Ring(glm::vec2 centre, float radius, float thickness, glm::vec4 color);
    // A ring from angle `from` to `to` (degrees, counter-clockwise from +x).
    void Arc(glm::vec2 centre, float radius, float thickness, float from, float to, glm::vec4 color);
    // A rectangle of half size `half`, rounded by `radius`, turned by `degrees`.
    void Box(glm::vec2 centre, glm::vec2 half, float radius, glm::vec4 color, float degrees = 0.0f);
    // A line with round ends, `width` thick.
    void Line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color);
    void Polygon(std::initializer_list<glm::vec2> points, glm::vec4 color, float rounding = 0.0f);

    // A light-to-transparent disc (glows, soft shadows).
    void SoftCircle(glm::vec2 centre, float radius, glm::vec4 color);

    // Paints the shapes `draw` makes twice: first grown by `width` in `color`,
    // then as they are, so a group of shapes gets one outline around all of
    // them (the framed look of the game's icons).
    template <class Draw>
    void Outlined(float width, glm::vec4 color, const Draw& draw) {
        outline = width;
        outlineColor = color;
        draw();
        outline = 0.0f;
        draw();
    }

    // Erases what lies under the shapes instead of painting (holes).
    void SetErase(bool value) { erasing = value; }
    // Keeps painting inside a disc (badges); a radius of 0 lifts the clip.
    void SetClip(glm::vec2 centre, float radius) {
        clipCentre = centre;
        clipRadius = radius;
    }

    // Paints any shape by its signed distance in canvas units (negative
    // inside), within the box lo..hi.
    template <class Sdf>
    void Fill(glm::vec2 lo, glm::vec2 hi, const Sdf& sdf, glm::vec4 color) {
        if (outline > 0.0f) {
            if (!erasing) Paint(lo - outline, hi + outline, [&](glm::vec2 p) { return sdf(p) - outline; }, outlineColor);
            return;
        }
        Paint(lo, hi, sdf, color);
    }

    // Distances of the basic shapes, for shapes made of several.
    static float BoxDistance(glm::vec2 p, glm::vec2 half, float radius);
    static float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b);
    static float PolygonDistance(glm::vec2 p, const glm::vec2* points, std::size_t count);

private:
    template <class Sdf>
    void Paint(glm::vec2 lo, glm::vec2 hi, const Sdf& sdf, glm::vec4 color);
    void Blend(int x, int y, float coverage, glm::vec4 color);

    int size;
    float pixel;  // one pixel in canvas units
    float outline = 0.0f;
    glm::vec4 outlineColor{0.0f};
    bool erasing = false;
    glm::vec2 clipCentre{0.5f};
    float clipRadius = 0.0f;
    std::vector<glm::vec4> color;  // premultiplied
    mutable std::vector<std::uint8_t> bytes;
};

template <class Sdf>
void IconCanvas::Paint(glm::vec2 lo, glm::vec2 hi, const Sdf& sdf, glm::vec4 paint) {
    const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - pixel) * static_cast<float>(size))));
    const int y0 = std::max(0, static_cast<int>(std::floor((lo.y - pixel) * static_cast<float>(size))));
    const int x1 = std::min(size - 1, static_cast<int>(std::ceil((hi.x + pixel) * static_cast<float>(size))));
    const int y1 = std::min(size - 1, static_cast<int>(std::ceil((hi.y + pixel) * static_cast<float>(size))));
    const auto centre = [&](int x, int y) {
        return glm::vec2((static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel);
    };
    const auto coverageAt = [&](glm::vec2 p) {
        float coverage = std::clamp(0.5f - sdf(p) / pixel, 0.0f, 1.0f);
        if (clipRadius > 0.0f)
            coverage *= std::clamp(0.5f - (std::hypot(p.x - clipCentre.x, p.y - clipCentre.y) - clipRadius) / pixel,
                                   0.0f, 1.0f);
        return coverage;
    };
    // Blocks of kBlock x kBlock pixels wholly inside or outside the shape (by
    // the distance at their middle) are settled without a look at each pixel.
    constexpr int kBlock = 4;
    const float reach = 1.5f * 0.7072f * kBlock * pixel + pixel;
    for (int by = y0; by <= y1; by += kBlock)
        for (int bx = x0; bx <= x1; bx += kBlock) {
            const int ex = std::min(bx + kBlock, x1 + 1), ey = std::min(by + kBlock, y1 + 1);
            const glm::vec2 middle = 0.5f * (centre(bx, by) + centre(ex - 1, ey - 1));
            const float d = sdf(middle);
            if (d > reach) continue;
            const bool whole = d < -reach && clipRadius <= 0.0f;
            for (int y = by; y < ey; ++y)
                for (int x = bx; x < ex; ++x) {
                    const float coverage = whole ? 1.0f : coverageAt(centre(x, y));
                    if (coverage > 0.0f) Blend(x, y, coverage, paint);
                }
        }
}

}  // namespace Engine
