/*
 * Paints the game's icons from simple shapes and finds them by name. Each picture is a function
 * that draws on an IconCanvas in coordinates from 0 to 1, with y pointing up, and a constant table
 * ties names to these functions. Paint looks a name up and runs its painter, Names lists the
 * table, and Canonical reduces names that share a painter to the first of them. Painters work from
 * back to front, so the order of their calls decides what covers what; the erase and clip modes
 * stay set on the canvas until they are switched back.
 */
#include "platform/gl/SpriteIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/gl/IconCanvas.h"

namespace Engine {

namespace {

using glm::vec2;
using glm::vec4;
using Painter = void (*)(IconCanvas&);

constexpr vec4 kInk{0.20f, 0.13f, 0.11f, 1.0f};
// A fraction of the picture's side: on a picture of 112 pixels it is about 3.6 pixels.
constexpr float kOutline = 0.032f;
constexpr vec4 kWhite{0.98f, 0.98f, 0.97f, 1.0f};
// The partial alpha lets the colour beneath show through, so highlights are drawn after the shapes
// they lie on.
constexpr vec4 kShine{1.0f, 1.0f, 1.0f, 0.55f};
constexpr vec4 kRed{0.93f, 0.27f, 0.24f, 1.0f};
constexpr vec4 kGold{1.0f, 0.78f, 0.18f, 1.0f};
constexpr vec4 kBun{0.95f, 0.63f, 0.28f, 1.0f};
constexpr vec4 kGreen{0.42f, 0.80f, 0.30f, 1.0f};

// Shared by the "off" icons, which call it last so that the bar crosses the finished picture.
void Slash(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] { c.Line({0.16f, 0.16f}, {0.84f, 0.84f}, 0.09f, kRed); });
}

// Half of an ellipse: above its centre (up = 1) or below it (up = -1).
void HalfEllipse(IconCanvas& c, vec2 centre, vec2 radii, vec4 color, float up) {
    c.Fill(centre - radii, centre + radii,
           [=](vec2 p) {
               // Zero on the ellipse and negative inside, but only an estimate elsewhere, scaled
               // by the shorter radius. With radii 0.38 and 0.30, a point 10% beyond the edge
               // gives 0.03, right at the top but short of the true 0.038 at the side. Neither
               // radius may be zero.
               const float e = (glm::length((p - centre) / radii) - 1.0f) * std::min(radii.x, radii.y);
               // The larger of two distances keeps what lies inside both shapes. With up = 1 the
               // second is negative above the centre line, so the lower half falls away.
               return std::max(e, up * (centre.y - p.y));
           },
           color);
}

// A dome: the upper half of an ellipse standing on its centre line.
void Dome(IconCanvas& c, vec2 centre, vec2 radii, vec4 color) { HalfEllipse(c, centre, radii, color, 1.0f); }

// A bowl: the lower half of an ellipse.
void Bowl(IconCanvas& c, vec2 centre, vec2 radii, vec4 color) { HalfEllipse(c, centre, radii, color, -1.0f); }

// Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first is at 90
// degrees, so one point of the star faces straight up.
void Star(IconCanvas& c, vec2 centre, float outer, float inner, vec4 color) {
    std::array<vec2, 10> v;
    for (int i = 0; i < 10; ++i) {
        const float a = glm::radians(90.0f + 36.0f * static_cast<float>(i));
        v[static_cast<std::size_t>(i)] = centre + (i % 2 ? inner : outer) * vec2(std::cos(a), std::sin(a));
    }
    // Taking 0.01 off the distance swells the star by that much and rounds its points. The corners
    // are captured by reference, so Fill must be done with the function before Star returns.
    c.Fill(centre - outer, centre + outer,
           [&v](vec2 p) { return IconCanvas::PolygonDistance(p, v.data(), v.size()) - 0.01f; }, color);
}

void Coin(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] { c.Circle({0.5f, 0.5f}, 0.42f, kGold); });
    c.Circle({0.5f, 0.5f}, 0.33f, {1.0f, 0.87f, 0.38f, 1.0f});
    c.Ring({0.5f, 0.5f}, 0.33f, 0.035f, {0.86f, 0.58f, 0.08f, 1.0f});
    const vec4 mark{0.80f, 0.50f, 0.05f, 1.0f};
    c.Line({0.5f, 0.27f}, {0.5f, 0.73f}, 0.05f, mark);
    // The two arcs meet at the coin's centre to form one S-shaped stroke: the upper ends at 270
    // degrees, 0.585 - 0.085 = 0.5, and the lower ends at 90 degrees, 0.415 + 0.085 = 0.5. Moving
    // one means moving the other.
    c.Arc({0.5f, 0.585f}, 0.085f, 0.06f, 20.0f, 270.0f, mark);
    c.Arc({0.5f, 0.415f}, 0.085f, 0.06f, -160.0f, 90.0f, mark);
    c.Ellipse({0.36f, 0.68f}, {0.07f, 0.04f}, kShine);
}

void Diamond(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] {
        c.Polygon({{0.31f, 0.80f}, {0.69f, 0.80f}, {0.88f, 0.60f}, {0.5f, 0.12f}, {0.12f, 0.60f}},
                  {0.30f, 0.80f, 1.0f, 1.0f}, 0.01f);
    });
    // The upper facet reuses four corners of the body, so its edges stay in line with the
    // silhouette; change them together.
    c.Polygon({{0.31f, 0.80f}, {0.69f, 0.80f}, {0.88f, 0.60f}, {0.12f, 0.60f}}, {0.62f, 0.94f, 1.0f, 1.0f});
    c.Polygon({{0.36f, 0.60f}, {0.64f, 0.60f}, {0.5f, 0.15f}}, {0.20f, 0.66f, 0.95f, 1.0f});
    c.Polygon({{0.38f, 0.78f}, {0.5f, 0.78f}, {0.42f, 0.62f}, {0.30f, 0.62f}}, kShine);
}

void Heart(IconCanvas& c) {
    // Two circles and a triangle joined by the smallest of their distances, which makes one shape
    // with one outline around it. The triangle's corners are static, so the function needs no
    // captures.
    const auto heart = [](vec2 p) {
        static constexpr vec2 tip[3] = {{0.14f, 0.58f}, {0.86f, 0.58f}, {0.5f, 0.14f}};
        const float left = glm::length(p - vec2(0.33f, 0.62f)) - 0.2f;
        const float right = glm::length(p - vec2(0.67f, 0.62f)) - 0.2f;
        const float bottom = IconCanvas::PolygonDistance(p, tip, 3) - 0.02f;
        return std::min({left, right, bottom});
    };
    // The bounds have to hold the whole shape: the circles reach from 0.13 to 0.87 across and up
    // to 0.82, and the rounded tip goes down to 0.12.
    c.Outlined(kOutline, kInk, [&] { c.Fill({0.1f, 0.1f}, {0.9f, 0.85f}, heart, {0.95f, 0.25f, 0.35f, 1.0f}); });
    c.Ellipse({0.32f, 0.68f}, {0.08f, 0.05f}, kShine);
}

void Lightning(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] {
        c.Polygon({{0.50f, 0.92f}, {0.22f, 0.46f}, {0.46f, 0.46f}, {0.36f, 0.08f}, {0.80f, 0.57f}, {0.55f, 0.57f},
                   {0.73f, 0.92f}},
                  {1.0f, 0.86f, 0.20f, 1.0f}, 0.01f);
    });
    c.Polygon({{0.53f, 0.88f}, {0.32f, 0.52f}, {0.40f, 0.52f}, {0.60f, 0.88f}}, kShine);
}

void Plate(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] { c.Circle({0.5f, 0.5f}, 0.42f, kWhite); });
    c.Ring({0.5f, 0.5f}, 0.37f, 0.025f, {0.45f, 0.65f, 0.92f, 1.0f});
    c.Circle({0.5f, 0.5f}, 0.25f, {0.90f, 0.92f, 0.94f, 1.0f});
    c.Ring({0.5f, 0.5f}, 0.25f, 0.02f, {0.75f, 0.78f, 0.82f, 1.0f});
}

void Dishwasher(IconCanvas& c) {
    const vec4 bubble{0.70f, 0.90f, 1.0f, 0.9f};
    c.Outlined(kOutline, kInk, [&] {
        for (float y : {0.24f, 0.36f, 0.48f}) c.Ellipse({0.5f, y}, {0.36f, 0.085f}, kWhite);
    });
    // A second loop, so that the inner ovals come after the three outlined plates and take no
    // outline themselves. Both loops must use the same heights.
    for (float y : {0.24f, 0.36f, 0.48f}) c.Ellipse({0.5f, y + 0.01f}, {0.22f, 0.04f}, {0.88f, 0.90f, 0.93f, 1.0f});
    // The bubbles get a thinner blue outline in a group of their own, so they don't take on the
    // heavy ink of the plates.
    c.Outlined(0.022f, {0.25f, 0.50f, 0.75f, 1.0f}, [&] {
        c.Circle({0.30f, 0.74f}, 0.08f, bubble);
        c.Circle({0.55f, 0.82f}, 0.06f, bubble);
        c.Circle({0.73f, 0.68f}, 0.09f, bubble);
    });
    c.Circle({0.70f, 0.71f}, 0.025f, kShine);
}

void Gear(IconCanvas& c) {
    // The body is a circle of radius 0.29, and the eight teeth are one box measured in eight
    // turned frames.
    const auto gear = [](vec2 p) {
        const vec2 d = p - vec2(0.5f);
        float best = glm::length(d) - 0.29f;
        for (int i = 0; i < 8; ++i) {
            const float a = glm::radians(22.5f + 45.0f * static_cast<float>(i));
            // Turns the point back by the tooth's angle, so that the tooth lies on the local x
            // axis. A point 0.33 from the centre at angle a becomes (0.33, 0), the middle of the
            // box, which starts at 0.25 and so overlaps the body without a gap.
            const vec2 local(std::cos(a) * d.x + std::sin(a) * d.y, -std::sin(a) * d.x + std::cos(a) * d.y);
            best = std::min(best, IconCanvas::BoxDistance(local - vec2(0.33f, 0.0f), {0.08f, 0.07f}, 0.025f));
        }
        return best;
    };
    c.Outlined(kOutline, kInk, [&] { c.Fill({0.05f, 0.05f}, {0.95f, 0.95f}, gear, {0.70f, 0.74f, 0.80f, 1.0f}); });
    c.Ring({0.5f, 0.5f}, 0.2f, 0.04f, {0.55f, 0.59f, 0.66f, 1.0f});
    c.Circle({0.5f, 0.5f}, 0.125f, kInk);
    // Cuts a real hole, so the background shows through. The ink disc of 0.125 less the hole of
    // 0.095 leaves a rim of 0.03, close to the width of the outer outline. Erasing must be
    // switched off again or later shapes would remove paint too.
    c.SetErase(true);
    c.Circle({0.5f, 0.5f}, 0.095f, kInk);
    c.SetErase(false);
}

// Shared by both speaker icons, which add their marks in the free space to the right of x = 0.5.
void SpeakerBody(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] {
        c.Polygon({{0.12f, 0.37f}, {0.28f, 0.37f}, {0.50f, 0.18f}, {0.50f, 0.82f}, {0.28f, 0.63f}, {0.12f, 0.63f}},
                  kWhite, 0.02f);
    });
}

void SpeakerOn(IconCanvas& c) {
    SpeakerBody(c);
    c.Outlined(kOutline, kInk, [&] {
        // Both waves are centred on the middle of the picture and span angles around zero, so they
        // open to the right, away from the body.
        c.Arc({0.5f, 0.5f}, 0.15f, 0.06f, -45.0f, 45.0f, kWhite);
        c.Arc({0.5f, 0.5f}, 0.29f, 0.06f, -48.0f, 48.0f, kWhite);
    });
}

void SpeakerOff(IconCanvas& c) {
    SpeakerBody(c);
    c.Outlined(kOutline, kInk, [&] {
        c.Line({0.63f, 0.36f}, {0.87f, 0.64f}, 0.075f, kRed);
        c.Line({0.63f, 0.64f}, {0.87f, 0.36f}, 0.075f, kRed);
    });
}

void MusicNote(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] {
        c.Line({0.42f, 0.30f}, {0.42f, 0.78f}, 0.06f, kWhite);
        c.Line({0.80f, 0.38f}, {0.80f, 0.86f}, 0.06f, kWhite);
        // The beam rises by 0.08 from left to right, as the stems do, and covers their upper ends.
        c.Polygon({{0.39f, 0.82f}, {0.83f, 0.90f}, {0.83f, 0.76f}, {0.39f, 0.68f}}, kWhite, 0.01f);
        c.Ellipse({0.32f, 0.28f}, {0.13f, 0.10f}, kWhite);
        c.Ellipse({0.70f, 0.36f}, {0.13f, 0.10f}, kWhite);
    });
}

void MusicOff(IconCanvas& c) {
    MusicNote(c);
    Slash(c);
}

void Phone(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] {
        c.Box({0.5f, 0.5f}, {0.16f, 0.30f}, 0.05f, {0.33f, 0.36f, 0.42f, 1.0f});
        // Mirrors the zigzag around x = 0.5: the left one swings between 0.23 and 0.16, the right
        // one between 0.77 and 0.84.
        for (float side : {-1.0f, 1.0f}) {
            const float x = 0.5f + side * 0.27f, x2 = 0.5f + side * 0.34f;
            c.Line({x, 0.30f}, {x2, 0.40f}, 0.04f, kWhite);
            c.Line({x2, 0.40f}, {x, 0.50f}, 0.04f, kWhite);
            c.Line({x, 0.50f}, {x2, 0.60f}, 0.04f, kWhite);
            c.Line({x2, 0.60f}, {x, 0.70f}, 0.04f, kWhite);
        }
    });
    c.Box({0.5f, 0.53f}, {0.11f, 0.21f}, 0.02f, {0.55f, 0.82f, 1.0f, 1.0f});
    c.Circle({0.5f, 0.255f}, 0.025f, kWhite);
}

void VibrationOff(IconCanvas& c) {
    Phone(c);
    Slash(c);
}

void Hand(IconCanvas& c) {
    const vec4 skin{1.0f, 0.82f, 0.66f, 1.0f};
    c.Outlined(kOutline, kInk, [&] {
        c.Box({0.42f, 0.60f}, {0.075f, 0.24f}, 0.075f, skin);
        c.Box({0.54f, 0.34f}, {0.21f, 0.17f}, 0.09f, skin);
        c.Box({0.29f, 0.38f}, {0.06f, 0.13f}, 0.06f, skin, 40.0f);
    });
    // These knuckles come after the outlined hand on purpose: the palm ends at 0.34 + 0.17 = 0.51,
    // and the circles reach up to 0.57, covering the ink along that edge. The thin arcs below use
    // the same centres and radii to draw the new edge, so change them in pairs.
    c.Circle({0.55f, 0.50f}, 0.07f, skin);
    c.Circle({0.66f, 0.48f}, 0.07f, skin);
    c.Circle({0.75f, 0.44f}, 0.06f, skin);
    c.Arc({0.55f, 0.50f}, 0.07f, 0.02f, 20.0f, 160.0f, kInk);
    c.Arc({0.66f, 0.48f}, 0.07f, 0.02f, 20.0f, 160.0f, kInk);
    c.Arc({0.75f, 0.44f}, 0.06f, 0.02f, 0.0f, 150.0f, kInk);
    c.Outlined(kOutline, kInk, [&] { c.Box({0.56f, 0.12f}, {0.2f, 0.065f}, 0.02f, {0.30f, 0.55f, 0.95f, 1.0f}); });
    c.Ellipse({0.40f, 0.74f}, {0.025f, 0.06f}, kShine);
}

void Restart(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] {
        // The arc covers 280 degrees and leaves a gap of 80 at the upper right. Its end at 75
        // degrees, about (0.57, 0.77), lies at the base of the arrowhead, which points to the
        // right, so the arrow turns clockwise.
        c.Arc({0.5f, 0.5f}, 0.28f, 0.11f, 75.0f, 355.0f, kWhite);
        c.Polygon({{0.60f, 0.90f}, {0.62f, 0.58f}, {0.86f, 0.72f}}, kWhite, 0.01f);
    });
}

void Burger(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] {
        // The layers go from the bottom up, and the dome of the bun comes last to cover the edge
        // of the lettuce.
        c.Box({0.5f, 0.23f}, {0.36f, 0.075f}, 0.07f, kBun);
        c.Box({0.5f, 0.36f}, {0.39f, 0.07f}, 0.065f, {0.47f, 0.26f, 0.15f, 1.0f});
        c.Polygon({{0.12f, 0.46f}, {0.88f, 0.46f}, {0.72f, 0.36f}, {0.62f, 0.43f}, {0.46f, 0.33f}, {0.32f, 0.43f}},
                  {1.0f, 0.82f, 0.22f, 1.0f}, 0.01f);
        c.Box({0.5f, 0.48f}, {0.40f, 0.04f}, 0.04f, kGreen);
        Dome(c, {0.5f, 0.51f}, {0.38f, 0.30f}, kBun);
    });
    for (vec2 seed : {vec2(0.36f, 0.68f), vec2(0.52f, 0.74f), vec2(0.64f, 0.64f), vec2(0.44f, 0.60f)})
        c.Ellipse(seed, {0.03f, 0.018f}, {1.0f, 0.95f, 0.80f, 1.0f});
    c.Ellipse({0.30f, 0.62f}, {0.06f, 0.035f}, kShine);
}

void Pizza(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] {
        c.Polygon({{0.16f, 0.76f}, {0.84f, 0.76f}, {0.5f, 0.10f}}, {1.0f, 0.80f, 0.30f, 1.0f}, 0.015f);
        // The crust reaches down to 0.725 and so hides the straight upper edge of the cheese at
        // 0.76.
        c.Box({0.5f, 0.79f}, {0.37f, 0.065f}, 0.065f, {0.86f, 0.55f, 0.25f, 1.0f});
    });
    const vec4 pepperoni{0.85f, 0.22f, 0.16f, 1.0f};
    c.Circle({0.39f, 0.60f}, 0.065f, pepperoni);
    c.Circle({0.60f, 0.62f}, 0.06f, pepperoni);
    c.Circle({0.52f, 0.43f}, 0.06f, pepperoni);
    c.Circle({0.48f, 0.25f}, 0.04f, pepperoni);
    c.Circle({0.44f, 0.47f}, 0.015f, kGreen);
    c.Circle({0.64f, 0.48f}, 0.015f, kGreen);
}

void Drink(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] {
        // The straw comes first, so that the lid, which spans 0.71 to 0.81, hides its lower end at
        // 0.78.
        c.Line({0.55f, 0.78f}, {0.66f, 0.95f}, 0.06f, {1.0f, 0.85f, 0.3f, 1.0f});
        c.Polygon({{0.25f, 0.74f}, {0.75f, 0.74f}, {0.66f, 0.08f}, {0.34f, 0.08f}}, kRed, 0.01f);
        c.Box({0.5f, 0.76f}, {0.29f, 0.05f}, 0.03f, kWhite);
    });
    c.Polygon({{0.29f, 0.50f}, {0.71f, 0.50f}, {0.69f, 0.38f}, {0.31f, 0.38f}}, kWhite);
    c.Polygon({{0.31f, 0.68f}, {0.37f, 0.68f}, {0.40f, 0.14f}, {0.37f, 0.14f}}, kShine);
}

void Fries(IconCanvas& c) {
    const vec4 fry{1.0f, 0.86f, 0.32f, 1.0f};
    c.Outlined(kOutline, kInk, [&] {
        const float xs[5] = {0.30f, 0.40f, 0.50f, 0.60f, 0.70f};
        const float tops[5] = {0.78f, 0.86f, 0.90f, 0.84f, 0.76f};
        const float tilt[5] = {10.0f, 4.0f, 0.0f, -5.0f, -10.0f};
        // The box is placed by its centre and half its length, so tops holds the upper end before
        // tilting: the middle fry runs from 0.50 to 0.90. The lower ends lie below 0.58, where the
        // carton, drawn next, covers them. The tilts fan the fries outwards.
        for (int i = 0; i < 5; ++i) c.Box({xs[i], tops[i] - 0.2f}, {0.042f, 0.2f}, 0.02f, fry, tilt[i]);
        c.Polygon({{0.20f, 0.58f}, {0.80f, 0.58f}, {0.70f, 0.08f}, {0.30f, 0.08f}}, kRed, 0.015f);
    });
    c.Arc({0.5f, 0.58f}, 0.17f, 0.035f, 200.0f, 340.0f, {1.0f, 0.85f, 0.25f, 1.0f});
}

void HotDog(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] {
        c.Box({0.5f, 0.46f}, {0.38f, 0.13f}, 0.13f, kBun, -12.0f);
        c.Box({0.5f, 0.50f}, {0.44f, 0.075f}, 0.075f, {0.82f, 0.32f, 0.22f, 1.0f}, -12.0f);
        c.Box({0.49f, 0.40f}, {0.36f, 0.10f}, 0.10f, {0.98f, 0.70f, 0.34f, 1.0f}, -12.0f);
    });
    const vec4 mustard{1.0f, 0.86f, 0.10f, 1.0f};
    // The mustard follows the tilt of the sausage, so this angle must match the -12 degrees of the
    // boxes above.
    const float slope = std::tan(glm::radians(-12.0f));
    for (int i = 0; i < 6; ++i) {
        const float x0 = 0.20f + 0.1f * static_cast<float>(i), x1 = x0 + 0.1f;
        // The offsets swap between even and odd steps, so that a segment begins where the last one
        // ended. The first goes from (0.2, 0.564) to (0.3, 0.593), and the second starts at that
        // same point.
        const float y0 = 0.52f + slope * (x0 - 0.5f) + (i % 2 ? 0.03f : -0.02f);
        const float y1 = 0.52f + slope * (x1 - 0.5f) + (i % 2 ? -0.02f : 0.03f);
        c.Line({x0, y0}, {x1, y1}, 0.03f, mustard);
    }
}

void IceCream(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] {
        c.Polygon({{0.31f, 0.52f}, {0.69f, 0.52f}, {0.5f, 0.05f}}, {0.92f, 0.66f, 0.36f, 1.0f}, 0.015f);
        // The scoops follow the cone and reach down to 0.42, which hides its upper edge at 0.52;
        // the top scoop then overlaps the two below it.
        c.Circle({0.37f, 0.58f}, 0.16f, {1.0f, 0.62f, 0.76f, 1.0f});
        c.Circle({0.63f, 0.58f}, 0.16f, {0.58f, 0.90f, 0.72f, 1.0f});
        c.Circle({0.5f, 0.74f}, 0.17f, {1.0f, 0.95f, 0.82f, 1.0f});
        c.Circle({0.5f, 0.93f}, 0.05f, kRed);
    });
    const vec4 waffle{0.76f, 0.48f, 0.22f, 1.0f};
    c.Line({0.40f, 0.40f}, {0.56f, 0.24f}, 0.02f, waffle);
    c.Line({0.60f, 0.40f}, {0.44f, 0.24f}, 0.02f, waffle);
    c.Ellipse({0.44f, 0.80f}, {0.05f, 0.03f}, kShine);
}

void Sushi(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] { c.Circle({0.5f, 0.5f}, 0.40f, {0.16f, 0.22f, 0.20f, 1.0f}); });
    // The white disc of 0.32 on the dark one of 0.40 leaves a band 0.08 wide around the roll.
    c.Circle({0.5f, 0.5f}, 0.32f, kWhite);
    for (vec2 grain : {vec2(0.32f, 0.56f), vec2(0.62f, 0.30f), vec2(0.70f, 0.60f), vec2(0.40f, 0.30f)})
        c.Ellipse(grain, {0.03f, 0.02f}, {0.88f, 0.88f, 0.86f, 1.0f});
    c.Circle({0.5f, 0.5f}, 0.15f, {1.0f, 0.50f, 0.34f, 1.0f});
    c.Circle({0.56f, 0.44f}, 0.05f, {0.50f, 0.82f, 0.36f, 1.0f});
    c.Arc({0.5f, 0.5f}, 0.10f, 0.02f, 100.0f, 170.0f, kShine);
}

// The dough, the frosting and the sprinkles differ in brightness, not only in
// hue, so that the donut still reads as one when the shop greys it out.
void Donut(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] { c.Circle({0.5f, 0.5f}, 0.41f, {0.74f, 0.45f, 0.21f, 1.0f}); });
    const auto frosting = [](vec2 p) {
        const vec2 d = p - vec2(0.5f);
        // Nine waves move the edge between 0.305 and 0.355, inside the dough's 0.41. The factor
        // must be a whole number: atan2 jumps from pi to -pi on the left side, and only then does
        // the sine agree on both sides of the jump.
        const float wave = 0.025f * std::sin(std::atan2(d.y, d.x) * 9.0f);
        return glm::length(d) - (0.33f + wave);
    };
    c.Fill({0.1f, 0.1f}, {0.9f, 0.9f}, frosting, {1.0f, 0.64f, 0.82f, 1.0f});
    const vec4 colors[4] = {{1, 1, 1, 1}, {0.2f, 0.45f, 0.95f, 1}, {0.9f, 0.15f, 0.25f, 1}, {0.15f, 0.62f, 0.3f, 1}};
    for (int i = 0; i < 12; ++i) {
        const float a = glm::radians(30.0f * static_cast<float>(i) + 10.0f);
        // Even sprinkles sit at 0.28 and odd ones at 0.22, both between the hole and the
        // frosting's edge. With four colours in turn, white and red land on the outer circle and
        // blue and green on the inner one.
        const float r = i % 2 ? 0.22f : 0.28f;
        c.Box(vec2(0.5f) + r * vec2(std::cos(a), std::sin(a)), {0.034f, 0.013f}, 0.013f, colors[i % 4],
              static_cast<float>(i * 47));
    }
    // The ink rim around the hole is 0.135 - 0.105 = 0.03 wide. The hole is erased after the
    // frosting and sprinkles, so that it goes through them all.
    c.Circle({0.5f, 0.5f}, 0.135f, kInk);
    c.SetErase(true);
    c.Circle({0.5f, 0.5f}, 0.105f, kInk);
    c.SetErase(false);
}

void Cake(IconCanvas& c) {
    const vec4 icing{1.0f, 0.62f, 0.76f, 1.0f};
    c.Outlined(kOutline, kInk, [&] {
        c.Box({0.5f, 0.34f}, {0.34f, 0.22f}, 0.04f, {1.0f, 0.86f, 0.60f, 1.0f});
        c.Box({0.5f, 0.58f}, {0.37f, 0.06f}, 0.06f, icing);
        c.Circle({0.5f, 0.72f}, 0.075f, kRed);
    });
    // The strips have square ends and the same half width as the cake, 0.34, so they stop flush
    // with its sides.
    c.Box({0.5f, 0.36f}, {0.34f, 0.035f}, 0.0f, icing);
    c.Box({0.5f, 0.20f}, {0.34f, 0.025f}, 0.0f, {0.82f, 0.52f, 0.30f, 1.0f});
    c.Circle({0.34f, 0.50f}, 0.045f, icing);
    c.Circle({0.58f, 0.49f}, 0.04f, icing);
    c.Line({0.52f, 0.78f}, {0.58f, 0.90f}, 0.025f, {0.40f, 0.60f, 0.25f, 1.0f});
    c.Circle({0.47f, 0.75f}, 0.02f, kShine);
}

void Taco(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] {
        for (int i = 0; i < 6; ++i) {
            const float x = 0.18f + 0.128f * static_cast<float>(i);
            // The sine lifts the middle leaves a little above the outer ones, from about 0.54 to
            // 0.61. The shell follows and hides the leaves' lower parts below its rim at 0.58.
            c.Circle({x, 0.55f + 0.06f * std::sin(static_cast<float>(i) * 0.6f + 0.3f)}, 0.09f, kGreen);
        }
        Bowl(c, {0.5f, 0.58f}, {0.41f, 0.42f}, {1.0f, 0.80f, 0.34f, 1.0f});
    });
    c.Circle({0.30f, 0.60f}, 0.045f, kRed);
    c.Circle({0.56f, 0.63f}, 0.045f, kRed);
    c.Circle({0.72f, 0.59f}, 0.04f, kRed);
    for (vec2 dot : {vec2(0.32f, 0.40f), vec2(0.52f, 0.30f), vec2(0.66f, 0.44f), vec2(0.46f, 0.47f)})
        c.Circle(dot, 0.02f, {0.90f, 0.60f, 0.20f, 1.0f});
}

void Noodles(IconCanvas& c) {
    const vec4 noodle{1.0f, 0.88f, 0.50f, 1.0f};
    c.Outlined(kOutline, kInk, [&] {
        // The chopsticks come first, so that the noodles and the bowl cover their lower ends and
        // they seem to stand in the soup.
        c.Line({0.58f, 0.56f}, {0.86f, 0.92f}, 0.045f, {0.72f, 0.46f, 0.26f, 1.0f});
        c.Line({0.66f, 0.54f}, {0.94f, 0.86f}, 0.045f, {0.72f, 0.46f, 0.26f, 1.0f});
        c.Ellipse({0.5f, 0.55f}, {0.40f, 0.08f}, noodle);
        Bowl(c, {0.5f, 0.55f}, {0.40f, 0.36f}, {0.90f, 0.30f, 0.26f, 1.0f});
    });
    // Upper half circles along the rim line at 0.55 read as loops of noodle; they are 0.12 apart
    // with a radius of 0.05, so they stay separate.
    for (float x : {0.30f, 0.42f, 0.54f, 0.66f}) c.Arc({x, 0.55f}, 0.05f, 0.022f, 0.0f, 180.0f, {0.88f, 0.70f, 0.30f, 1.0f});
    c.Circle({0.36f, 0.57f}, 0.045f, kGreen);
    c.Box({0.5f, 0.36f}, {0.30f, 0.025f}, 0.02f, kWhite);
    c.Ellipse({0.30f, 0.42f}, {0.05f, 0.03f}, kShine);
}

void Pancakes(IconCanvas& c) {
    const vec4 cake{0.93f, 0.66f, 0.32f, 1.0f};
    const vec4 syrup{0.62f, 0.30f, 0.10f, 1.0f};
    c.Outlined(kOutline, kInk, [&] {
        c.Ellipse({0.5f, 0.18f}, {0.42f, 0.07f}, kWhite);
        // The centres are 0.11 apart and the half height is 0.06, so neighbours overlap by 0.01
        // and the stack has no gaps. The top one ends at 0.67, where the syrup lies.
        for (int i = 0; i < 4; ++i) c.Box({0.5f, 0.28f + 0.11f * static_cast<float>(i)}, {0.34f, 0.06f}, 0.06f, cake);
        c.Ellipse({0.5f, 0.66f}, {0.30f, 0.07f}, syrup);
    });
    c.Box({0.30f, 0.54f}, {0.03f, 0.10f}, 0.03f, syrup);
    c.Box({0.66f, 0.50f}, {0.03f, 0.14f}, 0.03f, syrup);
    c.Box({0.5f, 0.73f}, {0.07f, 0.05f}, 0.015f, {1.0f, 0.95f, 0.62f, 1.0f});
    c.Ellipse({0.36f, 0.68f}, {0.06f, 0.02f}, kShine);
}

void StarIcon(IconCanvas& c) {
    // The centre is below the middle because a star with one point up reaches less far down: it
    // spans from about 0.13 to 0.89, nearly even margins.
    c.Outlined(kOutline, kInk, [&] { Star(c, {0.5f, 0.47f}, 0.42f, 0.19f, kGold); });
    c.Ellipse({0.42f, 0.62f}, {0.05f, 0.03f}, kShine);
}

void Check(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] {
        // Both strokes share the point (0.42, 0.27), which closes the corner of the tick.
        c.Line({0.20f, 0.50f}, {0.42f, 0.27f}, 0.14f, {0.35f, 0.82f, 0.35f, 1.0f});
        c.Line({0.42f, 0.27f}, {0.80f, 0.74f}, 0.14f, {0.35f, 0.82f, 0.35f, 1.0f});
    });
}

void Cross(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] {
        c.Line({0.24f, 0.24f}, {0.76f, 0.76f}, 0.14f, kRed);
        c.Line({0.24f, 0.76f}, {0.76f, 0.24f}, 0.14f, kRed);
    });
}

void Lock(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] {
        c.Arc({0.5f, 0.56f}, 0.16f, 0.07f, 0.0f, 180.0f, {0.75f, 0.78f, 0.82f, 1.0f});
        c.Box({0.5f, 0.34f}, {0.27f, 0.2f}, 0.05f, kGold);
    });
    c.Circle({0.5f, 0.38f}, 0.05f, kInk);
    c.Box({0.5f, 0.29f}, {0.02f, 0.06f}, 0.01f, kInk);
}

// The shape is written pointing up and turned counterclockwise around the picture's middle. At -90
// degrees the tip (0.5, 0.88) moves to (0.88, 0.5), so the arrow points right.
void Arrow(IconCanvas& c, float degrees) {
    const float a = glm::radians(degrees);
    const auto turn = [&](vec2 p) {
        const vec2 d = p - vec2(0.5f);
        return vec2(0.5f) + vec2(std::cos(a) * d.x - std::sin(a) * d.y, std::sin(a) * d.x + std::cos(a) * d.y);
    };
    c.Outlined(kOutline, kInk, [&] {
        c.Polygon({turn({0.5f, 0.88f}), turn({0.86f, 0.50f}), turn({0.63f, 0.50f}), turn({0.63f, 0.12f}),
                   turn({0.37f, 0.12f}), turn({0.37f, 0.50f}), turn({0.14f, 0.50f})},
                  {0.36f, 0.82f, 0.36f, 1.0f}, 0.015f);
    });
}

// A painter takes just the canvas, so the angle is bound here. The two directions must also be
// separate functions, since Canonical treats names with the same painter as one picture.
void ArrowUp(IconCanvas& c) { Arrow(c, 0.0f); }
void ArrowRight(IconCanvas& c) { Arrow(c, -90.0f); }

void Play(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] { c.Polygon({{0.28f, 0.16f}, {0.28f, 0.84f}, {0.84f, 0.5f}}, kWhite, 0.04f); });
}

void Plus(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] {
        c.Box({0.5f, 0.5f}, {0.34f, 0.09f}, 0.04f, {0.36f, 0.82f, 0.36f, 1.0f});
        c.Box({0.5f, 0.5f}, {0.09f, 0.34f}, 0.04f, {0.36f, 0.82f, 0.36f, 1.0f});
    });
}

void Person(IconCanvas& c) {
    const vec4 shirt{0.36f, 0.60f, 0.95f, 1.0f};
    c.Outlined(kOutline, kInk, [&] {
        // The shoulders peak at 0.10 + 0.40 = 0.50 and the head begins at 0.47, so the head, drawn
        // second, covers the top of the dome.
        Dome(c, {0.5f, 0.10f}, {0.32f, 0.40f}, shirt);
        c.Circle({0.5f, 0.66f}, 0.19f, {1.0f, 0.82f, 0.66f, 1.0f});
    });
    c.Ellipse({0.44f, 0.73f}, {0.05f, 0.03f}, kShine);
}

void Clock(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] { c.Circle({0.5f, 0.5f}, 0.41f, kWhite); });
    c.Ring({0.5f, 0.5f}, 0.35f, 0.03f, {0.45f, 0.65f, 0.92f, 1.0f});
    // The long hand points to twelve and the short one towards four; the red hub comes last to
    // hide where they meet.
    c.Line({0.5f, 0.5f}, {0.5f, 0.76f}, 0.05f, kInk);
    c.Line({0.5f, 0.5f}, {0.67f, 0.42f}, 0.05f, kInk);
    c.Circle({0.5f, 0.5f}, 0.04f, kRed);
}

void Cart(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] {
        c.Line({0.08f, 0.80f}, {0.22f, 0.80f}, 0.06f, kWhite);
        c.Line({0.22f, 0.80f}, {0.32f, 0.36f}, 0.06f, kWhite);
        c.Polygon({{0.26f, 0.72f}, {0.90f, 0.72f}, {0.80f, 0.40f}, {0.33f, 0.40f}}, {1.0f, 0.75f, 0.25f, 1.0f},
                  0.02f);
        c.Line({0.32f, 0.32f}, {0.82f, 0.32f}, 0.06f, kWhite);
        c.Circle({0.38f, 0.18f}, 0.07f, kWhite);
        c.Circle({0.76f, 0.18f}, 0.07f, kWhite);
    });
}

void Trophy(IconCanvas& c) {
    c.Outlined(kOutline, kInk, [&] {
        c.Arc({0.27f, 0.64f}, 0.11f, 0.05f, 90.0f, 270.0f, kGold);
        c.Arc({0.73f, 0.64f}, 0.11f, 0.05f, -90.0f, 90.0f, kGold);
        c.Box({0.5f, 0.33f}, {0.05f, 0.12f}, 0.02f, kGold);
        c.Box({0.5f, 0.14f}, {0.22f, 0.06f}, 0.03f, {0.55f, 0.35f, 0.20f, 1.0f});
        // The cup follows the handles and the stem, so that it covers their inner ends; the stem's
        // top at 0.45 just reaches into the cup's bottom at 0.44.
        Bowl(c, {0.5f, 0.84f}, {0.25f, 0.40f}, kGold);
    });
    Star(c, {0.5f, 0.64f}, 0.10f, 0.045f, {1.0f, 0.95f, 0.60f, 1.0f});
}

// A customer's face: a smile (the day won) or a frown (the day lost).
void Face(IconCanvas& c, bool happy) {
    c.Outlined(kOutline, kInk, [&] { c.Circle({0.5f, 0.5f}, 0.42f, {1.0f, 0.84f, 0.30f, 1.0f}); });
    c.Ellipse({0.36f, 0.67f}, {0.07f, 0.04f}, kShine);
    c.Ellipse({0.37f, 0.55f}, {0.045f, 0.065f}, kInk);
    c.Ellipse({0.63f, 0.55f}, {0.045f, 0.065f}, kInk);
    if (happy) {
        // The mouth is a piece of a circle: 200 to 340 degrees passes the lowest point and curves
        // up at the ends, while the frown's 35 to 145 passes the highest.
        c.Arc({0.5f, 0.46f}, 0.18f, 0.05f, 200.0f, 340.0f, kInk);
    } else {
        c.Arc({0.5f, 0.22f}, 0.16f, 0.05f, 35.0f, 145.0f, kInk);
        c.Ellipse({0.70f, 0.42f}, {0.04f, 0.06f}, {0.45f, 0.75f, 1.0f, 1.0f});  // a tear
    }
    c.Circle({0.27f, 0.42f}, 0.05f, {1.0f, 0.55f, 0.45f, 0.5f});
    // The right cheek has no alpha on the sad face because the tear is there, and the blush would
    // be painted over it.
    c.Circle({0.73f, 0.42f}, 0.05f, {1.0f, 0.55f, 0.45f, happy ? 0.5f : 0.0f});
}

void Happy(IconCanvas& c) { Face(c, true); }
void Sad(IconCanvas& c) { Face(c, false); }

void Glow(IconCanvas& c) { c.SoftCircle({0.5f, 0.5f}, 0.5f, {1.0f, 1.0f, 1.0f, 1.0f}); }
void Shadow(IconCanvas& c) { c.SoftCircle({0.5f, 0.5f}, 0.5f, {0.0f, 0.0f, 0.0f, 0.6f}); }

// Restaurant badges: a round window onto each place.
template <class Scene>
void Badge(IconCanvas& c, vec4 sky, const Scene& scene) {
    c.Outlined(kOutline * 1.4f, kInk, [&] { c.Circle({0.5f, 0.5f}, 0.43f, sky); });
    // The scene may draw past the window, as the hills and mountains do; the clip cuts it to the
    // disc of sky. It has to be lifted before the ring, which sits right on the clip's edge.
    c.SetClip({0.5f, 0.5f}, 0.43f);
    scene();
    c.SetClip({0.5f, 0.5f}, 0.0f);
    c.Ring({0.5f, 0.5f}, 0.43f, 0.04f, {1.0f, 1.0f, 1.0f, 0.85f});
}

void BadgeSunny(IconCanvas& c) {
    Badge(c, {0.55f, 0.82f, 1.0f, 1.0f}, [&] {
        c.Circle({0.66f, 0.66f}, 0.12f, {1.0f, 0.88f, 0.3f, 1.0f});
        c.Circle({0.25f, 0.22f}, 0.35f, {0.45f, 0.80f, 0.35f, 1.0f});
        c.Circle({0.80f, 0.15f}, 0.38f, {0.35f, 0.70f, 0.30f, 1.0f});
    });
}

void BadgeBeach(IconCanvas& c) {
    Badge(c, {0.60f, 0.85f, 1.0f, 1.0f}, [&] {
        c.Circle({0.35f, 0.66f}, 0.11f, {1.0f, 0.85f, 0.3f, 1.0f});
        c.Box({0.5f, 0.32f}, {0.5f, 0.12f}, 0.0f, {0.20f, 0.55f, 0.90f, 1.0f});
        // The sand overlaps the sea: it reaches up to 0.24 while the sea starts at 0.20, so no sky
        // shows between them.
        c.Box({0.5f, 0.12f}, {0.5f, 0.12f}, 0.0f, {1.0f, 0.87f, 0.60f, 1.0f});
        for (float x : {0.2f, 0.45f, 0.7f}) c.Arc({x, 0.40f}, 0.07f, 0.025f, 20.0f, 160.0f, kWhite);
    });
}

void BadgeCity(IconCanvas& c) {
    Badge(c, {0.98f, 0.72f, 0.50f, 1.0f}, [&] {
        const vec4 a{0.35f, 0.38f, 0.55f, 1.0f}, b{0.45f, 0.48f, 0.65f, 1.0f};
        // The buildings' bases lie at 0.04 or lower, below the window's lowest point at 0.07, so
        // no lower edge is seen.
        c.Box({0.24f, 0.30f}, {0.10f, 0.26f}, 0.0f, a);
        c.Box({0.46f, 0.36f}, {0.10f, 0.34f}, 0.0f, b);
        c.Box({0.68f, 0.26f}, {0.11f, 0.22f}, 0.0f, a);
        c.Box({0.86f, 0.32f}, {0.08f, 0.28f}, 0.0f, b);
        for (float y : {0.30f, 0.42f, 0.54f}) {
            c.Box({0.43f, y}, {0.025f, 0.03f}, 0.0f, {1.0f, 0.9f, 0.5f, 1.0f});
            c.Box({0.50f, y}, {0.025f, 0.03f}, 0.0f, {1.0f, 0.9f, 0.5f, 1.0f});
        }
    });
}

void BadgeForest(IconCanvas& c) {
    Badge(c, {0.70f, 0.90f, 0.95f, 1.0f}, [&] {
        c.Box({0.5f, 0.12f}, {0.5f, 0.12f}, 0.0f, {0.40f, 0.72f, 0.32f, 1.0f});
        for (float x : {0.28f, 0.55f, 0.78f}) {
            // The trunk runs from 0.20 to 0.32, into the ground below and behind the crown above,
            // so both joints are closed.
            c.Box({x, 0.26f}, {0.025f, 0.06f}, 0.0f, {0.50f, 0.32f, 0.18f, 1.0f});
            c.Polygon({{x - 0.14f, 0.30f}, {x + 0.14f, 0.30f}, {x, 0.72f}}, {0.16f, 0.52f, 0.28f, 1.0f});
        }
    });
}

void BadgeSnow(IconCanvas& c) {
    Badge(c, {0.62f, 0.75f, 0.95f, 1.0f}, [&] {
        c.Polygon({{0.0f, 0.15f}, {0.42f, 0.72f}, {0.80f, 0.15f}}, {0.55f, 0.60f, 0.72f, 1.0f});
        c.Polygon({{0.30f, 0.56f}, {0.42f, 0.72f}, {0.54f, 0.56f}, {0.46f, 0.60f}, {0.40f, 0.54f}}, kWhite);
        c.Polygon({{0.45f, 0.15f}, {0.75f, 0.55f}, {1.05f, 0.15f}}, {0.65f, 0.70f, 0.82f, 1.0f});
        // The snow reaches up to 0.2 and comes last, hiding the mountains' flat bases at 0.15.
        c.Box({0.5f, 0.1f}, {0.5f, 0.1f}, 0.0f, kWhite);
    });
}

void BadgeNight(IconCanvas& c) {
    Badge(c, {0.16f, 0.20f, 0.42f, 1.0f}, [&] {
        c.Circle({0.60f, 0.62f}, 0.16f, {1.0f, 0.95f, 0.70f, 1.0f});
        // A second disc in the sky's colour bites the moon into a crescent, so its colour must
        // stay equal to the one passed to Badge.
        c.Circle({0.67f, 0.68f}, 0.14f, {0.16f, 0.20f, 0.42f, 1.0f});
        Star(c, {0.28f, 0.66f}, 0.05f, 0.022f, kWhite);
        Star(c, {0.40f, 0.40f}, 0.035f, 0.016f, kWhite);
        Star(c, {0.72f, 0.32f}, 0.04f, 0.018f, kWhite);
    });
}

struct Entry {
    std::string_view name;
    Painter paint;
};

// The order matters where two names share a painter: the first is the canonical one, under which
// the atlas keeps and bakes the picture. Names should be unique, as the searches stop at the first
// match.
constexpr Entry kIcons[] = {
    {"coin", Coin},
    {"money", Coin},
    {"diamond", Diamond},
    {"heart", Heart},
    {"lightning", Lightning},
    {"stamina", Lightning},
    {"plate", Plate},
    {"dish", Plate},
    {"dishwasher", Dishwasher},
    {"gear", Gear},
    {"settings", Gear},
    {"speaker_on", SpeakerOn},
    {"speaker_off", SpeakerOff},
    {"music_on", MusicNote},
    {"music_off", MusicOff},
    {"vibration_on", Phone},
    {"vibration_off", VibrationOff},
    {"hand", Hand},
    {"restart", Restart},
    {"burger", Burger},
    {"pizza", Pizza},
    {"drink", Drink},
    {"fries", Fries},
    {"hotdog", HotDog},
    {"icecream", IceCream},
    {"sushi", Sushi},
    {"donut", Donut},
    {"cake", Cake},
    {"taco", Taco},
    {"noodles", Noodles},
    {"pancakes", Pancakes},
    {"star", StarIcon},
    {"check", Check},
    {"cross", Cross},
    {"lock", Lock},
    {"arrow_up", ArrowUp},
    {"arrow_right", ArrowRight},
    {"play", Play},
    {"plus", Plus},
    {"person", Person},
    {"clock", Clock},
    {"cart", Cart},
    {"trophy", Trophy},
    {"happy", Happy},
    {"sad", Sad},
    {"glow", Glow},
    {"shadow", Shadow},
    {"env_sunny", BadgeSunny},
    {"env_beach", BadgeBeach},
    {"env_city", BadgeCity},
    {"env_forest", BadgeForest},
    {"env_snow", BadgeSnow},
    {"env_night", BadgeNight},
};

// Built at compile time in the table's order, aliases included, so a new icon needs an entry in
// the table alone. Being constant data, it stays valid for the span that Names returns.
constexpr auto kNames = [] {
    std::array<std::string_view, std::size(kIcons)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kIcons[i].name;
    return names;
}();

}  // namespace

// An unknown name returns false and leaves the canvas as it was.
bool SpriteIcons::Paint(std::string_view name, IconCanvas& canvas) {
    for (const Entry& entry : kIcons)
        if (entry.name == name) {
            entry.paint(canvas);
            return true;
        }
    return false;
}

std::span<const std::string_view> SpriteIcons::Names() { return kNames; }

// Finds the name's entry, then the first entry with the same painter: "money" gives "coin", and
// "coin" gives itself. The inner loop can't come up empty, since the entry matches itself. An
// unknown name gives an empty view; other results point into the constant table and may be stored.
std::string_view SpriteIcons::Canonical(std::string_view name) {
    for (const Entry& entry : kIcons)
        if (entry.name == name)
            for (const Entry& first : kIcons)
                if (first.paint == entry.paint) return first.name;
    return {};
}

}  // namespace Engine
