/*
 * Turns each shape into a signed-distance function with a box around it and hands both to Fill;
 * Paint then converts distance to coverage and sends the covered pixels to Blend. SoftCircle has
 * no hard edge, so it works out its own coverage and calls Blend itself. Colours build up as
 * premultiplied floats, later shapes over earlier ones, and become bytes when Pixels is called.
 */
#include "platform/gl/IconCanvas.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

namespace Engine {

float IconCanvas::BoxDistance(glm::vec2 p, glm::vec2 half, float radius) {
    // A radius beyond the shorter half side is cut to it: half (0.3, 0.1) with radius 0.5 uses
    // 0.1.
    const float r = std::min(radius, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p) - half + r;
    // The length counts outside the box, the min term inside. At the middle of that same box q is
    // (-0.2, 0), so the result is 0 + 0 - 0.1 = -0.1.
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float IconCanvas::SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    // The floor under the divisor turns a segment of no length into a point instead of dividing by
    // zero.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// Exact distance to a closed polygon, negative inside (even-odd rule).
float IconCanvas::PolygonDistance(glm::vec2 p, const glm::vec2* v, std::size_t n) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Flips the sign for each edge that a ray from p towards +x crosses. The >= and < pair
        // puts a vertex level with p on one side, so passing through it counts once.
        const bool c0 = p.y >= v[i].y, c1 = p.y < v[j].y, c2 = e.x * w.y > e.y * w.x;
        if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) s = -s;
    }
    return s * std::sqrt(d);
}

IconCanvas::IconCanvas(int pixels)
    : size(pixels), pixel(1.0f / static_cast<float>(pixels)),
      color(static_cast<std::size_t>(pixels * pixels), glm::vec4(0.0f)) {}

// x and y are not checked, so callers must keep them within the canvas. Erasing scales all four
// channels alike, which keeps the colour premultiplied.
void IconCanvas::Blend(int x, int y, float coverage, glm::vec4 paint) {
    glm::vec4& dst = color[static_cast<std::size_t>(y * size + x)];
    if (erasing) {
        dst *= 1.0f - coverage;
        return;
    }
    const float a = paint.a * coverage;
    dst = glm::vec4(glm::vec3(paint) * a, a) + dst * (1.0f - a);
}

const std::vector<std::uint8_t>& IconCanvas::Pixels() const {
    bytes.resize(color.size() * 4);
    for (std::size_t i = 0; i < color.size(); ++i)
        for (int c = 0; c < 4; ++c)
            bytes[i * 4 + static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(std::clamp(color[i][c], 0.0f, 1.0f) * 255.0f + 0.5f);
    return bytes;
}

void IconCanvas::Circle(glm::vec2 c, float r, glm::vec4 paint) {
    Fill(c - r, c + r, [=](glm::vec2 p) { return glm::length(p - c) - r; }, paint);
}

void IconCanvas::Ellipse(glm::vec2 c, glm::vec2 radii, glm::vec4 paint) {
    // Distance on a unit circle, scaled back by the shorter radius, is an approximation: with
    // radii (0.4, 0.2), a point 0.1 past the long end gives (1.25 - 1) * 0.2 = 0.05.
    const float smaller = std::min(radii.x, radii.y);
    Fill(c - radii, c + radii, [=](glm::vec2 p) { return (glm::length((p - c) / radii) - 1.0f) * smaller; }, paint);
}

void IconCanvas::Ring(glm::vec2 c, float r, float thickness, glm::vec4 paint) {
    const float outer = r + thickness * 0.5f;
    Fill(c - outer, c + outer, [=](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - thickness * 0.5f; },
         paint);
}

void IconCanvas::Arc(glm::vec2 c, float r, float thickness, float from, float to, glm::vec4 paint) {
    const float a0 = glm::radians(from), a1 = glm::radians(to);
    // `to` must not be below `from`, or halfSpan is negative and only the end caps show; an arc
    // across +x runs from 350 to 370.
    const float mid = 0.5f * (a0 + a1), halfSpan = 0.5f * (a1 - a0);
    const glm::vec2 e0 = c + r * glm::vec2(std::cos(a0), std::sin(a0));
    const glm::vec2 e1 = c + r * glm::vec2(std::cos(a1), std::sin(a1));
    const float outer = r + thickness * 0.5f;
    Fill(c - outer, c + outer,
         [=](glm::vec2 p) {
             const glm::vec2 d = p - c;
             float turned = std::atan2(d.y, d.x) - mid;
             // Wraps the angle to within half a turn of mid: for 170 to 190, a point at -175 gives
             // -355, then 5, which is inside the half span of 10.
             turned = std::remainder(turned, 6.28318530718f);
             if (std::abs(turned) <= halfSpan) return std::abs(glm::length(d) - r) - thickness * 0.5f;
             return std::min(glm::length(p - e0), glm::length(p - e1)) - thickness * 0.5f;
         },
         paint);
}

void IconCanvas::Box(glm::vec2 c, glm::vec2 half, float radius, glm::vec4 paint, float degrees) {
    const float a = glm::radians(degrees);
    const float cs = std::cos(a), sn = std::sin(a);
    // Half the diagonal, so the painted area holds the rectangle at any turn.
    const float reach = glm::length(half);
    Fill(c - reach, c + reach,
         [=](glm::vec2 p) {
             const glm::vec2 d = p - c;
             const glm::vec2 local(cs * d.x + sn * d.y, -sn * d.x + cs * d.y);
             return BoxDistance(local, half, radius);
         },
         paint);
}

void IconCanvas::Line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 paint) {
    const float r = width * 0.5f;
    Fill(glm::min(a, b) - r, glm::max(a, b) + r, [=](glm::vec2 p) { return SegmentDistance(p, a, b) - r; }, paint);
}

void IconCanvas::Polygon(std::initializer_list<glm::vec2> points, glm::vec4 paint, float rounding) {
    std::vector<glm::vec2> v(points);
    glm::vec2 lo = v.front(), hi = v.front();
    for (const glm::vec2& p : v) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Fill(lo - rounding, hi + rounding,
         [&v, rounding](glm::vec2 p) { return PolygonDistance(p, v.data(), v.size()) - rounding; }, paint);
}

void IconCanvas::SoftCircle(glm::vec2 c, float r, glm::vec4 paint) {
    // Outlined runs its shapes twice; sitting out the outline pass lays the glow down once.
    if (outline > 0.0f) return;
    const int x0 = std::max(0, static_cast<int>((c.x - r) * static_cast<float>(size)));
    const int y0 = std::max(0, static_cast<int>((c.y - r) * static_cast<float>(size)));
    const int x1 = std::min(size - 1, static_cast<int>((c.x + r) * static_cast<float>(size)) + 1);
    const int y1 = std::min(size - 1, static_cast<int>((c.y + r) * static_cast<float>(size)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel);
            const float t = std::clamp(1.0f - glm::length(p - c) / r, 0.0f, 1.0f);
            if (t > 0.0f) Blend(x, y, t * t, paint);
        }
}

}  // namespace Engine
