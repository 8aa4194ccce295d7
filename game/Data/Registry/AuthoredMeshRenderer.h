#pragma once
// The mesh renderer as content writes it: a primitive shape and a material of
// the content's material list, optionally tinted for this renderer alone. On
// creation it hands both to the engine's renderer, so everything that looks
// for a MeshRenderer finds this one.
#include <glm/vec4.hpp>
#include <optional>

#include "engine/content/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveShape.h"

namespace Tovara::Registry {

class AuthoredMeshRenderer : public Engine::MeshRenderer {
public:
    Engine::PrimitiveShape shape;
    // Shared by every renderer naming it (through the World's material library).
    Engine::AssetRef<const Engine::Material> material;
    // This renderer's own colour over the shared material's, when given.
    std::optional<glm::vec4> color;

protected:
    void Awake() override;
};

}  // namespace Tovara::Registry
