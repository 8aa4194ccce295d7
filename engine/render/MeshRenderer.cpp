/*
 * Chooses the mesh and material a renderer draws with. A shape is turned into a mesh through the
 * MeshLibrary at Awake, or at once if set later; a mesh given directly skips that.
 */
#include "engine/render/MeshRenderer.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderScene.h"

namespace Engine {

namespace {

const Material& DefaultMaterial() {
    // One constant material serves every renderer that has none, so GetMaterial must copy it
    // before changes.
    static const Material white("Default");
    return white;
}

}  // namespace

MeshRenderer::MeshRenderer(const PrimitiveShape& value, std::shared_ptr<Material> material)
    : shape(value), sharedMaterial(std::move(material)) {}

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> value, std::shared_ptr<Material> material)
    : mesh(std::move(value)), sharedMaterial(std::move(material)) {}

void MeshRenderer::SetShape(const PrimitiveShape& value) {
    shape = value;
    mesh.reset();
    if (awake) ResolveShape();
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> value) {
    // Without this, a null mesh set before waking would be replaced by the old shape's mesh in
    // Awake.
    shape.reset();
    mesh = std::move(value);
}

void MeshRenderer::ResolveShape() {
    if (shape) mesh = GetWorld().System<MeshLibrary>().Get(*shape);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    sharedMaterial = std::move(value);
    // Ends the life of the copy, so references from an earlier GetMaterial become invalid.
    instance.reset();
}

Material& MeshRenderer::GetMaterial() {
    if (!instance) {
        // A full copy: later changes to the shared material no longer reach this renderer.
        instance = std::make_unique<Material>(sharedMaterial ? *sharedMaterial : DefaultMaterial());
        instance->name += " (Instance)";
    }
    return *instance;
}

const Material& MeshRenderer::DrawMaterial() const {
    if (instance) return *instance;
    return sharedMaterial ? *sharedMaterial : DefaultMaterial();
}

void MeshRenderer::Awake() {
    awake = true;
    if (!mesh) ResolveShape();
}

void MeshRenderer::OnEnable() { RenderScene::Add(GetWorld().System<RenderScene>().meshRenderers, *this); }
void MeshRenderer::OnDisable() { RenderScene::Remove(GetWorld().System<RenderScene>().meshRenderers, *this); }

}  // namespace Engine
