/*
 * Keeps the fill amount within 0 to 1 and stores material values in a small list searched by name,
 * where setting a name again overwrites its entry.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace Engine {

// Clamped on reading too, since the field is public: a direct write of 1.4 reads as 1.
float Image::FillAmount() const { return std::clamp(fillAmount, 0.0f, 1.0f); }
void Image::SetFillAmount(float value) { fillAmount = std::clamp(value, 0.0f, 1.0f); }

void Image::SetMaterialFloat(std::string_view name, float value) {
    for (MaterialFloat& entry : materialFloats) {
        if (entry.name == name) {
            entry.value = value;
            return;
        }
    }
    materialFloats.push_back(MaterialFloat{std::string(name), value});
}

float Image::GetMaterialFloat(std::string_view name, float fallback) const {
    for (const MaterialFloat& entry : materialFloats)
        if (entry.name == name) return entry.value;
    return fallback;
}

// Tells a stored value apart from a fallback that happens to equal it.
bool Image::HasMaterialFloat(std::string_view name) const {
    return std::any_of(materialFloats.begin(), materialFloats.end(),
                       [&](const MaterialFloat& entry) { return entry.name == name; });
}

}  // namespace Engine
