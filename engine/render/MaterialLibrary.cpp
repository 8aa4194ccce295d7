/*
 * Keeps at most one entry per name through a linear search, with Get falling back on Find and then
 * Add.
 */
#include "engine/render/MaterialLibrary.h"

#include <algorithm>

namespace Engine {

MaterialLibrary::MaterialLibrary(World&) { materials.reserve(64); }

std::shared_ptr<Material> MaterialLibrary::Add(Material material) {
    auto shared = std::make_shared<Material>(std::move(material));
    // The name is read from the material itself, not from a separate key, so renaming a shared
    // material changes what Find matches.
    auto it = std::find_if(materials.begin(), materials.end(), [&](const auto& m) { return m->name == shared->name; });
    if (it != materials.end()) *it = shared;
    else materials.push_back(shared);
    return shared;
}

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) const {
    for (const auto& m : materials)
        if (m->name == name) return m;
    return nullptr;
}

std::shared_ptr<Material> MaterialLibrary::Get(std::string_view name) {
    if (auto found = Find(name)) return found;
    return Add(Material(std::string(name)));
}

}  // namespace Engine
