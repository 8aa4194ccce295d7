#pragma once
// Names one generated mesh: its kind, its size and its tessellation. Two equal
// shapes share one mesh in the MeshLibrary. Every shape is centred on the
// origin and `size` is its bounding size. The defaults follow the usual
// primitive dimensions: a unit cube, a sphere of diameter 1, a cylinder and a
// capsule of diameter 1 and height 2, a 10 x 10 plane, a unit quad.
#include <glm/vec3.hpp>

namespace Engine {

enum class PrimitiveKind { Box, RoundedBox, Plane, Quad, Sphere, Cylinder, Capsule, Cone, Torus };

struct PrimitiveShape {
    PrimitiveKind kind = PrimitiveKind::Box;
    glm::vec3 size{1.0f};
    float radius = 0.0f;  // corner radius of a rounded box, tube radius of a torus
    int segments = 0;     // around the axis (or per corner of a rounded box); 0 = the kind's default

    // Axis-aligned box.
    static PrimitiveShape Box(glm::vec3 size = glm::vec3(1.0f)) { return {PrimitiveKind::Box, size, 0.0f, 0}; }
    // Box with rounded edges and corners of the given radius.
    static PrimitiveShape RoundedBox(glm::vec3 size = glm::vec3(1.0f), float cornerRadius = 0.1f, int segments = 0) {
        return {PrimitiveKind::RoundedBox, size, cornerRadius, segments};
    }
    // Flat, in the XZ plane, facing +Y; `segments` subdivides each side.
    static PrimitiveShape Plane(float width = 10.0f, float depth = 10.0f, int segments = 0) {
        return {PrimitiveKind::Plane, {width, 0.0f, depth}, 0.0f, segments};
    }
    // Flat, in the XY plane, facing -Z (towards a camera that looks along +Z).
    static PrimitiveShape Quad(float width = 1.0f, float height = 1.0f) {
        return {PrimitiveKind::Quad, {width, height, 0.0f}, 0.0f, 0};
    }
    static PrimitiveShape Sphere(float radius = 0.5f, int segments = 0) {
        return {PrimitiveKind::Sphere, glm::vec3(2.0f * radius), 0.0f, segments};
    }
    // Upright along Y.
    static PrimitiveShape Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 0) {
        return {PrimitiveKind::Cylinder, {2.0f * radius, height, 2.0f * radius}, 0.0f, segments};
    }
    // Upright along Y; `height` includes both caps.
    static PrimitiveShape Capsule(float radius = 0.5f, float height = 2.0f, int segments = 0) {
        return {PrimitiveKind::Capsule, {2.0f * radius, height, 2.0f * radius}, 0.0f, segments};
    }
    // Base down, apex up.
    static PrimitiveShape Cone(float radius = 0.5f, float height = 1.0f, int segments = 0) {
        return {PrimitiveKind::Cone, {2.0f * radius, height, 2.0f * radius}, 0.0f, segments};
    }
    // Ring around the Y axis: `majorRadius` to the middle of the tube.
    static PrimitiveShape Torus(float majorRadius = 0.375f, float minorRadius = 0.125f, int segments = 0) {
        const float outer = 2.0f * (majorRadius + minorRadius);
        return {PrimitiveKind::Torus, {outer, 2.0f * minorRadius, outer}, minorRadius, segments};
    }

    friend bool operator==(const PrimitiveShape&, const PrimitiveShape&) = default;
};

}  // namespace Engine
