#pragma once
// The shared materials of one World, by name (the palette content refers to).
// Renderers hold them by shared pointer; changing a shared material changes
// every renderer that draws with it and has no instance of its own.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/render/Material.h"

namespace Engine {

class World;

class MaterialLibrary : public WorldSystem {
public:
    explicit MaterialLibrary(World& world);

    void OnPhase(FramePhase, float) override {}

    // Keeps the material under its name, replacing the library's entry of that
    // name (renderers holding the old one keep it), and returns it.
    std::shared_ptr<Material> Add(Material material);
    // The material of that name, or null.
    std::shared_ptr<Material> Find(std::string_view name) const;
    // The material of that name, made white and lit on first request.
    std::shared_ptr<Material> Get(std::string_view name);

    const std::vector<std::shared_ptr<Material>>& All() const { return materials; }

private:
    std::vector<std::shared_ptr<Material>> materials;
};

}  // namespace Engine
