#pragma once
// Draws a mesh at its object's transform with a material. The mesh is either
// a primitive shape, shared through the World's MeshLibrary, or a mesh given
// directly. The material works as shared materials do in most engines:
// SharedMaterial() may be drawn by many renderers, while GetMaterial() gives
// this renderer its own copy on first use, so changes to it (a scrolling
// texture, a tint) touch this renderer only.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveShape.h"

namespace Engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(const PrimitiveShape& shape, std::shared_ptr<Material> material = nullptr);
    explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material = nullptr);

    bool castShadows = true;
    bool receiveShadows = true;

    // A primitive shape; its mesh comes from the MeshLibrary once the object is awake.
    void SetShape(const PrimitiveShape& value);
    void SetMesh(std::shared_ptr<const Mesh> value);
    const std::optional<PrimitiveShape>& Shape() const { return shape; }
    // Null until a mesh is set (or, for a shape, until the object first wakes).
    const Mesh* GetMesh() const { return mesh.get(); }
    const std::shared_ptr<const Mesh>& SharedMesh() const { return mesh; }

    const std::shared_ptr<Material>& SharedMaterial() const { return sharedMaterial; }
    // Sets the shared material and drops this renderer's own copy, if any.
    void SetSharedMaterial(std::shared_ptr<Material> value);
    // This renderer's own material, copied from the shared one (or a default
    // white one) on the first call; from then on it is what is drawn.
    Material& GetMaterial();
    bool HasMaterialInstance() const { return instance != nullptr; }
    // What a backend draws with: the own copy, else the shared material, else
    // the default white one.
    const Material& DrawMaterial() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResolveShape();

    std::optional<PrimitiveShape> shape;
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;
    std::unique_ptr<Material> instance;
    bool awake = false;
};

}  // namespace Engine
