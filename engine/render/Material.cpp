/*
 * Stores float properties in a vector searched by name, so each name appears once and keeps the
 * place where it was first set.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace Engine {

const Material::FloatProperty* Material::FindFloat(std::string_view property) const {
    auto it = std::find_if(floats.begin(), floats.end(), [&](const FloatProperty& p) { return p.name == property; });
    // Points into the vector, so it must not be held across a SetFloat that appends.
    return it == floats.end() ? nullptr : &*it;
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = std::find_if(floats.begin(), floats.end(), [&](const FloatProperty& p) { return p.name == property; });
    if (it != floats.end()) it->value = value;
    else floats.push_back({std::string(property), value});
}

// A stored value can equal the fallback; HasFloat tells the two cases apart.
float Material::GetFloat(std::string_view property, float fallback) const {
    const FloatProperty* p = FindFloat(property);
    return p ? p->value : fallback;
}

bool Material::HasFloat(std::string_view property) const { return FindFloat(property) != nullptr; }

}  // namespace Engine
