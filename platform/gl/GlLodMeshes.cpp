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

int GlLodMeshes::SegmentsFor(float pixels, int most) {
    static constexpr int kSteps[] = {6, 8, 10, 12, 16, 20, 24, 32, 48, 64};
    // A chord of a circle of radius r over an angle of 2*pi/n strays from it
    // by r * (1 - cos(pi / n)).
    for (int n : kSteps)
        if (n >= most || pixels * (1.0f - std::cos(3.14159265f / static_cast<float>(n))) <= 1.0f)
            return std::min(n, most);
    return most;
}

std::shared_ptr<const Mesh> GlLodMeshes::ForScreen(const PrimitiveShape& shape, float pixelsPerUnit) {
    if (pixelsPerUnit <= 0.0f) return nullptr;
    PrimitiveShape coarse = shape;
    switch (shape.kind) {
        case PrimitiveKind::Sphere:
        case PrimitiveKind::Cylinder:
        case PrimitiveKind::Capsule:
        case PrimitiveKind::Cone: {
            const int authored = shape.segments > 0 ? shape.segments : PrimitiveMeshes::kDefaultSegments;
            coarse.segments = SegmentsFor(0.5f * std::max(shape.size.x, shape.size.z) * pixelsPerUnit, authored);
            if (coarse.segments >= authored) return nullptr;
            break;
        }
        case PrimitiveKind::Torus: {
            const int authored = shape.segments > 0 ? shape.segments : PrimitiveMeshes::kDefaultSegments;
            coarse.segments = SegmentsFor(0.5f * shape.size.x * pixelsPerUnit, authored);
            if (coarse.segments >= authored) return nullptr;
            break;
        }
        case PrimitiveKind::RoundedBox: {
            const int authored = shape.segments > 0 ? shape.segments : PrimitiveMeshes::kDefaultCornerSegments;
            // A quarter circle: a quarter of the segments a whole one needs.
            coarse.segments = std::max(1, SegmentsFor(shape.radius * pixelsPerUnit, 4 * authored) / 4);
            if (coarse.segments >= authored) return nullptr;
            break;
        }
        default: return nullptr;
    }
    auto it = meshes.find(coarse);
    if (it == meshes.end())
        it = meshes.emplace(coarse, std::make_shared<const Mesh>(PrimitiveMeshes::Build(coarse))).first;
    return it->second;
}

}  // namespace Engine
