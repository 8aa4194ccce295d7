/*
 * Hands the authored shape, material and tint to the engine's renderer before its own Awake runs.
 */
#include "Data/Registry/AuthoredMeshRenderer.h"

#include "engine/core/World.h"
#include "engine/render/MaterialLibrary.h"

namespace Tovara::Registry {

void AuthoredMeshRenderer::Awake() {
    SetShape(shape);
    if (const Engine::Material* asset = material.Get()) {
        auto& library = GetWorld().System<Engine::MaterialLibrary>();
        std::shared_ptr<Engine::Material> shared = library.Find(asset->name);
        // The first renderer adds the material; later ones find it by name.
        SetSharedMaterial(shared ? shared : library.Add(*asset));
    }
    if (color) GetMaterial().color = *color;
    MeshRenderer::Awake();
}

}  // namespace Tovara::Registry
