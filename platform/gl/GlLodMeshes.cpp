/*
 * Chooses how many segments a round shape gets from its size in pixels, and builds each resulting
 * mesh once. Coarse lowers the segment count through SegmentsFor, and Get looks the shape up in
 * `meshes`, the only state, building what is missing. ForScreen keeps the shape's real size, while
 * UnitForScreen swaps it for a unit size that the caller must stretch by UnitScale, so it suits
 * only shapes for which UnitScale gives a value.
 */
#include "platform/gl/GlLodMeshes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/PrimitiveMeshes.h"

namespace Engine {

std::size_t GlLodMeshes::Hash::operator()(const PrimitiveShape& s) const {
    std::size_t h = std::hash<int>()(static_cast<int>(s.kind));
    for (float f : {s.size.x, s.size.y, s.size.z, s.radius}) h = h * 1000003u ^ std::hash<float>()(f);
    return h * 1000003u ^ std::hash<int>()(s.segments);
}

namespace {
// Must stay ascending, since SegmentsFor takes the first step that fits. Having few steps lets
// nearby sizes share a mesh.
constexpr int kSteps[] = {6, 8, 10, 12, 16, 20, 24, 32, 48, 64};
}

// With a radius of 10 pixels and `most` 24, 6 segments stray 1.34 pixels and 8 stray 0.76, so the
// result is 8. A `most` below 6 comes back unchanged.
int GlLodMeshes::SegmentsFor(float pixels, int most) {
    // A chord of a circle of radius r over an angle of 2*pi/n strays from it
    // by r * (1 - cos(pi / n)).
    for (int n : kSteps)
        if (n >= most || pixels * (1.0f - std::cos(3.14159265f / static_cast<float>(n))) <= 1.0f)
            return std::min(n, most);
    // Reached only when `most` is above 64 and 64 segments still stray by more than a pixel, from
    // a radius of about 830 pixels.
    return most;
}

PrimitiveShape GlLodMeshes::Coarse(const PrimitiveShape& shape, float pixelsPerUnit) {
    PrimitiveShape coarse = shape;
    if (pixelsPerUnit <= 0.0f) return coarse;
    switch (shape.kind) {
        case PrimitiveKind::Sphere:
        case PrimitiveKind::Cylinder:
        case PrimitiveKind::Capsule:
        case PrimitiveKind::Cone: {
            const int authored = shape.segments > 0 ? shape.segments : PrimitiveMeshes::kDefaultSegments;
            coarse.segments = SegmentsFor(0.5f * std::max(shape.size.x, shape.size.z) * pixelsPerUnit, authored);
            break;
        }
        case PrimitiveKind::Torus: {
            const int authored = shape.segments > 0 ? shape.segments : PrimitiveMeshes::kDefaultSegments;
            coarse.segments = SegmentsFor(0.5f * shape.size.x * pixelsPerUnit, authored);
            break;
        }
        case PrimitiveKind::RoundedBox: {
            // With 4 authored segments and a 10 pixel radius, SegmentsFor(10, 16) gives 8, so each
            // corner gets 2.
            const int authored = shape.segments > 0 ? shape.segments : PrimitiveMeshes::kDefaultCornerSegments;
            // A quarter circle: a quarter of the segments a whole one needs.
            coarse.segments = std::max(1, SegmentsFor(shape.radius * pixelsPerUnit, 4 * authored) / 4);
            break;
        }
        default: break;
    }
    return coarse;
}

std::shared_ptr<const Mesh> GlLodMeshes::Get(const PrimitiveShape& shape) {
    auto it = meshes.find(shape);
    if (it == meshes.end())
        it = meshes.emplace(shape, std::make_shared<const Mesh>(PrimitiveMeshes::Build(shape))).first;
    return it->second;
}

std::shared_ptr<const Mesh> GlLodMeshes::ForScreen(const PrimitiveShape& shape, float pixelsPerUnit) {
    if (pixelsPerUnit <= 0.0f) return nullptr;
    const PrimitiveShape coarse = Coarse(shape, pixelsPerUnit);
    const int authored = shape.segments > 0 ? shape.segments
                         : shape.kind == PrimitiveKind::RoundedBox ? PrimitiveMeshes::kDefaultCornerSegments
                                                                   : PrimitiveMeshes::kDefaultSegments;
    // The first test catches kinds Coarse leaves alone, such as boxes. The second catches a shape
    // with segments 0, meaning the default, whose coarse count came out as that full default: the
    // numbers differ but the mesh would not be coarser.
    if (coarse.segments == shape.segments || coarse.segments >= authored) return nullptr;
    return Get(coarse);
}

std::optional<glm::vec3> GlLodMeshes::UnitScale(const PrimitiveShape& shape) {
    const glm::vec3 s = shape.size;
    glm::vec3 scale;
    switch (shape.kind) {
        case PrimitiveKind::Box: scale = s; break;
        // The flat axis gets 1, not its size, which could be zero and fail the check below.
        case PrimitiveKind::Plane: scale = glm::vec3(s.x, 1.0f, s.z); break;
        case PrimitiveKind::Quad: scale = glm::vec3(s.x, s.y, 1.0f); break;
        // As PrimitiveMeshes::Build reads their sizes.
        case PrimitiveKind::Sphere: scale = glm::vec3(s.x); break;
        case PrimitiveKind::Cylinder:
        case PrimitiveKind::Cone: scale = glm::vec3(s.x, s.y, s.x); break;
        default: return std::nullopt;
    }
    if (scale.x <= 0.0f || scale.y <= 0.0f || scale.z <= 0.0f) return std::nullopt;
    return scale;
}

std::shared_ptr<const Mesh> GlLodMeshes::UnitForScreen(const PrimitiveShape& shape, float pixelsPerUnit) {
    // Coarse has to run before the size is overwritten, because it needs the real size to count
    // pixels.
    PrimitiveShape unit = Coarse(shape, pixelsPerUnit);
    unit.size = shape.kind == PrimitiveKind::Plane  ? glm::vec3(1.0f, 0.0f, 1.0f)
                : shape.kind == PrimitiveKind::Quad ? glm::vec3(1.0f, 1.0f, 0.0f)
                                                    : glm::vec3(1.0f);
    return Get(unit);
}

std::vector<std::shared_ptr<const Mesh>> GlLodMeshes::UnitLevels() {
    std::vector<std::shared_ptr<const Mesh>> levels;
    for (PrimitiveKind kind : {PrimitiveKind::Sphere, PrimitiveKind::Cylinder, PrimitiveKind::Cone}) {
        PrimitiveShape unit;
        unit.kind = kind;
        levels.push_back(Get(unit));  // as authored, for a size on screen not known
        for (int segments : kSteps) {
            // SegmentsFor never exceeds the authored count, so finer steps would not be asked for
            // by shapes with the default.
            if (segments > PrimitiveMeshes::kDefaultSegments) break;
            unit.segments = segments;
            levels.push_back(Get(unit));
        }
    }
    return levels;
}

}  // namespace Engine
