#pragma once
// The meshes of one World, shared by every renderer that draws them: one
// instance per primitive shape, built on first use, and meshes that game code
// builds itself, kept by name. Meshes handed out are immutable.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveShape.h"

namespace Engine {

class World;

class MeshLibrary : public WorldSystem {
public:
    explicit MeshLibrary(World& world);

    void OnPhase(FramePhase, float) override {}

    // The shared mesh of a shape; the same pointer for equal shapes.
    std::shared_ptr<const Mesh> Get(const PrimitiveShape& shape);

    // Keeps a mesh under a name (replacing any mesh of that name) and returns it.
    std::shared_ptr<const Mesh> Add(std::string name, Mesh mesh);
    // The mesh added under a name, or null.
    std::shared_ptr<const Mesh> Find(std::string_view name) const;

    std::size_t ShapeCount() const { return shapes.size(); }

private:
    std::vector<std::pair<PrimitiveShape, std::shared_ptr<const Mesh>>> shapes;
    std::vector<std::pair<std::string, std::shared_ptr<const Mesh>>> named;
};

}  // namespace Engine
