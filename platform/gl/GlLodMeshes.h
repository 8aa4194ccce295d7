#pragma once
// Coarser versions of the primitive shapes for objects that are small on
// screen. A triangle costs about a microsecond on a software rasteriser
// whatever its size, and a sphere twenty pixels across looks the same with
// a tenth of its triangles; so round shapes get as many segments as keep
// their outline within a pixel of the true curve, up to what they
// were authored with. Meshes are built once per shape and level and kept.
#include <cstddef>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveShape.h"

namespace Engine {

class GlLodMeshes {
public:
    GlLodMeshes() { meshes.reserve(256); }

    // The shape with the segments its size on screen needs: `pixelsPerUnit`
    // is how many pixels one unit of the shape's own size covers (0: unknown,
    // the shape as authored). Null when the authored mesh is already right.
    std::shared_ptr<const Mesh> ForScreen(const PrimitiveShape& shape, float pixelsPerUnit);

    // Segments around a circle of `pixels` radius that keep its outline
    // within about a pixel, between 6 and `most`.
    static int SegmentsFor(float pixels, int most);

    // Boxes, planes, quads, spheres, cylinders and cones of every size are
    // one mesh of unit size stretched by the instance's matrix, so that all
    // of a kind and level of detail share one instanced draw. The factor to
    // stretch that mesh by, when the shape is one of those (and has a size).
    static std::optional<glm::vec3> UnitScale(const PrimitiveShape& shape);
    // The unit-size mesh of such a shape, with the segments its size on
    // screen needs (as ForScreen picks them).
    std::shared_ptr<const Mesh> UnitForScreen(const PrimitiveShape& shape, float pixelsPerUnit);

    std::size_t Size() const { return meshes.size(); }

    // Every level of detail of the unit sphere, cylinder and cone as
    // authored by default, for making them all at a quiet moment instead of
    // each in the middle of the frame that first shows it.
    std::vector<std::shared_ptr<const Mesh>> UnitLevels();

private:
    // The shape with the segments its size on screen needs.
    static PrimitiveShape Coarse(const PrimitiveShape& shape, float pixelsPerUnit);
    std::shared_ptr<const Mesh> Get(const PrimitiveShape& shape);

    struct Hash {
        std::size_t operator()(const PrimitiveShape& s) const;
    };
    std::unordered_map<PrimitiveShape, std::shared_ptr<const Mesh>, Hash> meshes;
};

}  // namespace Engine
