/*
 * Maps 32 layer slots to names and back; writes outside the range are ignored, and reads there
 * give an empty name.
 */
#include "engine/core/LayerTable.h"

namespace Engine {

LayerTable::LayerTable() {
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "IgnoreRaycast";
    names[4] = "Water";
    names[5] = "UI";
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match one of them, such
    // as slot 3.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < 32 ? names[static_cast<std::size_t>(layer)] : none;
}

void LayerTable::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) names[static_cast<std::size_t>(layer)] = std::move(name);
}

std::uint32_t LayerTable::GetMask(std::initializer_list<std::string_view> layerNames) const {
    std::uint32_t mask = 0;
    for (auto n : layerNames) {
        const int layer = NameToLayer(n);
        // Unknown names add no bit. "Default" and "UI", slots 0 and 5, give 1 | 32 = 33.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace Engine
