/*
 * Hands out shared meshes from two separate lists, one keyed by shape and one by name, both
 * searched linearly. Get builds what it does not find, while Find only looks.
 */
#include "engine/render/MeshLibrary.h"

#include <algorithm>

#include "engine/render/PrimitiveMeshes.h"

namespace Engine {

MeshLibrary::MeshLibrary(World&) {
    shapes.reserve(64);
    named.reserve(16);
}

std::shared_ptr<const Mesh> MeshLibrary::Get(const PrimitiveShape& shape) {
    for (const auto& [key, mesh] : shapes)
        if (key == shape) return mesh;
    shapes.emplace_back(shape, std::make_shared<const Mesh>(PrimitiveMeshes::Build(shape)));
    return shapes.back().second;
}

std::shared_ptr<const Mesh> MeshLibrary::Add(std::string name, Mesh mesh) {
    // A mesh that already has a name keeps it; the lookup still goes by the name passed in.
    if (mesh.name.empty()) mesh.name = name;
    auto shared = std::make_shared<const Mesh>(std::move(mesh));
    auto it = std::find_if(named.begin(), named.end(), [&](const auto& entry) { return entry.first == name; });
    if (it != named.end()) it->second = shared;
    else named.emplace_back(std::move(name), shared);
    return shared;
}

std::shared_ptr<const Mesh> MeshLibrary::Find(std::string_view name) const {
    for (const auto& [key, mesh] : named)
        if (key == name) return mesh;
    return nullptr;
}

}  // namespace Engine
