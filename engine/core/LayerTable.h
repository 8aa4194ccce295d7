#pragma once
// The 32 named layers of the scene and the masks built from them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class LayerTable {
public:
    LayerTable();
    // Index of a named layer, or -1.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;
    void SetName(int layer, std::string name);
    // Mask with the bits of the named layers.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    static constexpr std::uint32_t kEverything = 0xffffffffu;

private:
    std::array<std::string, 32> names;
};

}  // namespace Engine
