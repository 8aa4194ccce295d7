/*
 * Turns a shape description into vertices and triangles. Build unpacks the bounding size into
 * radii and heights and picks a builder, which fills a local Mesh and returns it by value. Apart
 * from Box, which places its own corners, the surfaces are grids: AddGrid calls the builder's
 * lambda for a position, normal and texture coordinate at each point and then joins the points.
 * AddDisc closes the flat ends of cylinders and cones. Both helpers append to the mesh they are
 * given, so one mesh can be put together from several pieces, and they rely on new vertices taking
 * consecutive indices.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace Engine {

namespace {

// One sampled point. The samplers fill it by position in braces, so the order of the fields
// matters.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// A surface sampled on (rows + 1) x (columns + 1) points, stitched into quads.
template <class Sample>
void AddGrid(Mesh& mesh, int rows, int columns, Sample sample) {
    // Taken before any point is added, so the indices stay right when the mesh already holds other
    // pieces, such as the earlier faces of a rounded box.
    const auto first = static_cast<std::uint32_t>(mesh.VertexCount());
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= columns; ++j) {
            const Vertex v = sample(i, j);
            mesh.AddVertex(v.position, v.normal, v.uv);
        }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            // Points lie row by row. With first = 0 and 4 columns the stride is 5, so cell (1, 2)
            // has a = 7 and joins 7, 8, 13 and 12.
            const std::uint32_t a = first + static_cast<std::uint32_t>(i) * stride + static_cast<std::uint32_t>(j);
            mesh.AddQuad(a, a + 1, a + 1 + stride, a + stride);
        }
}

// The axes a box face's texture runs along (u, v), for the face whose normal
// is along `axis`: as on planes and quads, v runs along depth on the top and
// bottom faces and upwards on the sides, so a texture scrolled along v moves
// forwards on a floor or a belt and upwards on a wall.
std::array<int, 2> TextureAxes(int axis) {
    switch (axis) {
        case 0: return {2, 1};
        case 1: return {0, 2};
        default: return {0, 1};
    }
}

// A flat round cap at height y, facing up or down.
void AddDisc(Mesh& mesh, float y, float radius, float facing, int segments) {
    const glm::vec3 normal(0.0f, facing, 0.0f);
    const std::uint32_t centre = mesh.AddVertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const auto ring = static_cast<std::uint32_t>(mesh.VertexCount());
    // The ring has segments + 1 points, the last one on top of the first, so the triangle loop can
    // use j + 1 without wrapping round.
    for (int j = 0; j <= segments; ++j) {
        const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(phi), s = std::sin(phi);
        mesh.AddVertex({radius * c, y, radius * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int j = 0; j < segments; ++j)
        mesh.AddTriangle(centre, ring + static_cast<std::uint32_t>(j), ring + static_cast<std::uint32_t>(j) + 1);
}

// Divides as floats, since an integer division would give 0 for every i below count. The count
// must not be zero; callers pass counts already raised to at least 1.
float Fraction(int i, int count) { return static_cast<float>(i) / static_cast<float>(count); }

// Zero or a negative request means the fallback, and the minimum applies after that: with fallback
// 24 and minimum 3, a request of 0 gives 24 and a request of 2 gives 3.
int Segments(int requested, int fallback, int minimum) { return std::max(requested > 0 ? requested : fallback, minimum); }

glm::vec3 Axis(int index) {
    glm::vec3 axis(0.0f);
    axis[index] = 1.0f;
    return axis;
}

// The coordinates along one axis of a rounded box face: the rounded band at
// each end is sampled at even angles, the flat middle is one span.
std::vector<float> RoundedAxis(float inner, float radius, int cornerSegments) {
    // A point radius * tan(a) past the inner edge, on a face one radius above the inner box, is
    // seen from that edge at angle a, so even steps of a give even steps on the arc. Each face
    // covers 45 degrees and its neighbour the rest. With inner 0.4, radius 0.1 and 2 segments the
    // values are about -0.5, -0.441, -0.4, 0.4, 0.441 and 0.5.
    std::vector<float> values;
    for (int t = cornerSegments; t >= 0; --t)
        values.push_back(-inner - radius * std::tan(glm::quarter_pi<float>() * Fraction(t, cornerSegments)));
    for (int t = 0; t <= cornerSegments; ++t)
        values.push_back(inner + radius * std::tan(glm::quarter_pi<float>() * Fraction(t, cornerSegments)));
    return values;
}

}  // namespace

Mesh PrimitiveMeshes::Build(const PrimitiveShape& shape) {
    const glm::vec3 s = shape.size;
    switch (shape.kind) {
        case PrimitiveKind::Box: return Box(s);
        case PrimitiveKind::RoundedBox: return RoundedBox(s, shape.radius, shape.segments);
        case PrimitiveKind::Plane: return Plane(s.x, s.z, shape.segments);
        case PrimitiveKind::Quad: return Quad(s.x, s.y);
        case PrimitiveKind::Sphere: return Sphere(0.5f * s.x, shape.segments);
        case PrimitiveKind::Cylinder: return Cylinder(0.5f * s.x, s.y, shape.segments);
        case PrimitiveKind::Capsule: return Capsule(0.5f * s.x, s.y, shape.segments);
        case PrimitiveKind::Cone: return Cone(0.5f * s.x, s.y, shape.segments);
        // Undoes the sum made in PrimitiveShape::Torus: an outer diameter of 1 and a tube radius
        // of 0.125 give a major radius of 0.375.
        case PrimitiveKind::Torus: return Torus(0.5f * s.x - shape.radius, shape.radius, shape.segments);
    }
    // Reached only when kind holds a value outside the enumerators.
    return Box(s);
}

Mesh PrimitiveMeshes::Box(glm::vec3 size) {
    Mesh mesh;
    mesh.name = "Box";
    const glm::vec3 half = 0.5f * size;
    // Each face gets four vertices of its own, 24 in all, because a corner shared between faces
    // could not carry three different flat normals.
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 normal = sign * Axis(axis);
            const glm::vec3 u = Axis((axis + 1) % 3) * half[(axis + 1) % 3];
            const glm::vec3 v = Axis((axis + 2) % 3) * half[(axis + 2) % 3];
            const glm::vec3 centre = normal * half[axis];
            // Neither texture axis is ever the face's own axis, so the component of side left at
            // zero is not read. The lambda copies the pair by name because some compilers refuse
            // to capture structured bindings directly.
            const auto [ta, tb] = TextureAxes(axis);
            // Corners by their side of the face's centre along each axis.
            const auto corner = [&, ta = ta, tb = tb](float su, float sv) {
                glm::vec3 side(0.0f);
                side[(axis + 1) % 3] = su;
                side[(axis + 2) % 3] = sv;
                const glm::vec2 uv(0.5f + 0.5f * side[ta], 0.5f + 0.5f * side[tb]);
                return mesh.AddVertex(centre + su * u + sv * v, normal, uv);
            };
            const std::uint32_t a = corner(-1.0f, -1.0f), b = corner(1.0f, -1.0f);
            const std::uint32_t c = corner(1.0f, 1.0f), d = corner(-1.0f, 1.0f);
            mesh.AddQuad(a, b, c, d);
        }
    return mesh;
}

Mesh PrimitiveMeshes::RoundedBox(glm::vec3 size, float cornerRadius, int cornerSegments) {
    const glm::vec3 half = 0.5f * size;
    // A radius beyond half the shortest side would turn the inner box inside out. Sizes must not
    // be negative, as std::clamp needs its lower bound to be no greater than its upper one.
    const float radius = std::clamp(cornerRadius, 0.0f, std::min({half.x, half.y, half.z}));
    // With no radius, p and its nearest inner point would coincide below and the normal would be a
    // zero vector normalised. A box with a zero side also ends here, which keeps the texture
    // division by size away from zero.
    if (radius <= 0.0f) {
        Mesh box = Box(size);
        box.name = "RoundedBox";
        return box;
    }
    const int k = Segments(cornerSegments, kDefaultCornerSegments, 1);
    const glm::vec3 inner = half - glm::vec3(radius);
    const std::array<std::vector<float>, 3> coords = {RoundedAxis(inner.x, radius, k), RoundedAxis(inner.y, radius, k),
                                                      RoundedAxis(inner.z, radius, k)};
    Mesh mesh;
    mesh.name = "RoundedBox";
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            const auto& us = coords[static_cast<std::size_t>(ua)];
            const auto& vs = coords[static_cast<std::size_t>(va)];
            const int rows = static_cast<int>(vs.size()) - 1, columns = static_cast<int>(us.size()) - 1;
            AddGrid(mesh, rows, columns, [&](int i, int j) {
                // A point of the sharp box's face, pulled onto the rounded
                // surface around the inner box.
                glm::vec3 p(0.0f);
                p[axis] = sign * half[axis];
                p[ua] = us[static_cast<std::size_t>(j)];
                p[va] = vs[static_cast<std::size_t>(i)];
                // On a unit cube with radius 0.1, the edge point (0.5, 0.5, 0) has nearest (0.4,
                // 0.4, 0), so its normal is about (0.707, 0.707, 0) and it moves to about (0.471,
                // 0.471, 0). The adjoining face computes the same point and normal, so the edge
                // closes and shades smoothly.
                const glm::vec3 nearest = glm::clamp(p, -inner, inner);
                const glm::vec3 normal = glm::normalize(p - nearest);
                const auto [ta, tb] = TextureAxes(axis);
                // Uses p before it is pulled in, so the texture still spans 0 to 1 across the
                // whole face.
                const glm::vec2 uv(p[ta] / size[ta] + 0.5f, p[tb] / size[tb] + 0.5f);
                return Vertex{nearest + normal * radius, normal, uv};
            });
        }
    return mesh;
}

Mesh PrimitiveMeshes::Plane(float width, float depth, int segments) {
    const int n = Segments(segments, 1, 1);
    Mesh mesh;
    mesh.name = "Plane";
    AddGrid(mesh, n, n, [&](int i, int j) {
        const float u = Fraction(j, n), v = Fraction(i, n);
        return Vertex{{(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0.0f, 1.0f, 0.0f}, {u, v}};
    });
    return mesh;
}

Mesh PrimitiveMeshes::Quad(float width, float height) {
    Mesh mesh;
    mesh.name = "Quad";
    AddGrid(mesh, 1, 1, [&](int i, int j) {
        const float u = static_cast<float>(j), v = static_cast<float>(i);
        return Vertex{{(u - 0.5f) * width, (v - 0.5f) * height, 0.0f}, {0.0f, 0.0f, -1.0f}, {u, v}};
    });
    return mesh;
}

Mesh PrimitiveMeshes::Sphere(float radius, int segments) {
    const int n = Segments(segments, kDefaultSegments, 3);
    // Half as many steps from pole to pole as around, since that arc is half a circle; at least 2,
    // so that there is a ring between the poles.
    const int rings = std::max(n / 2, 2);
    Mesh mesh;
    mesh.name = "Sphere";
    AddGrid(mesh, rings, n, [&](int i, int j) {
        const float theta = glm::pi<float>() * Fraction(i, rings);
        // Column n lands on column 0 again but with u = 1 instead of 0; without this second set of
        // points the last strip would run the whole texture backwards.
        const float phi = glm::two_pi<float>() * Fraction(j, n);
        const glm::vec3 normal(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        return Vertex{radius * normal, normal, {Fraction(j, n), 1.0f - Fraction(i, rings)}};
    });
    return mesh;
}

Mesh PrimitiveMeshes::Cylinder(float radius, float height, int segments) {
    const int n = Segments(segments, kDefaultSegments, 3);
    const float top = 0.5f * height;
    Mesh mesh;
    mesh.name = "Cylinder";
    AddGrid(mesh, 1, n, [&](int i, int j) {
        const float phi = glm::two_pi<float>() * Fraction(j, n);
        const glm::vec3 normal(std::cos(phi), 0.0f, std::sin(phi));
        return Vertex{radius * normal + glm::vec3(0.0f, i == 0 ? top : -top, 0.0f), normal,
                      {Fraction(j, n), i == 0 ? 1.0f : 0.0f}};
    });
    // The discs bring their own rim vertices, with vertical normals, so the rim stays a sharp
    // edge. They take the same n as the side so that the rims line up.
    AddDisc(mesh, top, radius, 1.0f, n);
    AddDisc(mesh, -top, radius, -1.0f, n);
    return mesh;
}

Mesh PrimitiveMeshes::Capsule(float radius, float height, int segments) {
    const int n = Segments(segments, kDefaultSegments, 3);
    const int cap = std::max(n / 4, 2);  // rings per half sphere
    // A height below twice the radius leaves no shaft: the result is a sphere, taller than the
    // height asked for.
    const float shaft = std::max(0.5f * height - radius, 0.0f);
    const float total = 2.0f * (shaft + radius);
    Mesh mesh;
    mesh.name = "Capsule";
    // Rows 0..cap are the upper half sphere, rows cap+1..2cap+1 the lower one;
    // the span between the two equators is the straight shaft.
    AddGrid(mesh, 2 * cap + 1, n, [&](int i, int j) {
        const bool upper = i <= cap;
        // Rows cap and cap + 1 both lie at 90 degrees and differ only in the shaft offset. With 24
        // segments cap is 6; for radius 0.5 and height 2, row 6 sits at y = 0.5 and row 7 at y =
        // -0.5.
        const float theta = glm::half_pi<float>() * (upper ? Fraction(i, cap) : 1.0f + Fraction(i - cap - 1, cap));
        const float phi = glm::two_pi<float>() * Fraction(j, n);
        const glm::vec3 normal(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        const glm::vec3 position = radius * normal + glm::vec3(0.0f, upper ? shaft : -shaft, 0.0f);
        // v follows height, not the row number, so the shaft gets its true share of the texture:
        // 0.25 to 0.75 in that same example.
        return Vertex{position, normal, {Fraction(j, n), position.y / total + 0.5f}};
    });
    return mesh;
}

Mesh PrimitiveMeshes::Cone(float radius, float height, int segments) {
    const int n = Segments(segments, kDefaultSegments, 3);
    const float top = 0.5f * height;
    Mesh mesh;
    mesh.name = "Cone";
    AddGrid(mesh, 1, n, [&](int i, int j) {
        const float phi = glm::two_pi<float>() * Fraction(j, n);
        const float c = std::cos(phi), s = std::sin(phi);
        // Perpendicular to the slope (radius * c, -height, radius * s), as the dot product cancels
        // to zero. Radius and height must not both be zero, or there is nothing to normalise.
        const glm::vec3 normal = glm::normalize(glm::vec3(height * c, radius, height * s));
        // The apex is repeated for each column, since each needs its own normal and u there.
        const glm::vec3 position = i == 0 ? glm::vec3(0.0f, top, 0.0f) : glm::vec3(radius * c, -top, radius * s);
        return Vertex{position, normal, {Fraction(j, n), i == 0 ? 1.0f : 0.0f}};
    });
    AddDisc(mesh, -top, radius, -1.0f, n);
    return mesh;
}

Mesh PrimitiveMeshes::Torus(float majorRadius, float minorRadius, int segments) {
    const int n = Segments(segments, kDefaultSegments, 3);
    const int sides = std::max(n / 2, 3);
    Mesh mesh;
    mesh.name = "Torus";
    AddGrid(mesh, sides, n, [&](int i, int j) {
        const float u = glm::two_pi<float>() * Fraction(j, n);
        const float v = glm::two_pi<float>() * Fraction(i, sides);
        const glm::vec3 normal(std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u));
        // The middle of the tube at angle u; v then turns around it, starting at the outer rim.
        // The last row and column repeat the first ones, closing both loops.
        const glm::vec3 centre(majorRadius * std::cos(u), 0.0f, majorRadius * std::sin(u));
        return Vertex{centre + minorRadius * normal, normal, {Fraction(j, n), Fraction(i, sides)}};
    });
    return mesh;
}

}  // namespace Engine
