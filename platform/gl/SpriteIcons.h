#pragma once
// The pictures the sprite atlas paints in code, by name: icons of the
// currencies, stamina, the settings switches, the tutorial hand, the foods
// and the restaurant badges. The list of names is in README.md.
#include <span>
#include <string_view>

namespace Engine {

class IconCanvas;

class SpriteIcons {
public:
    // Paints the picture of that name; false (and nothing painted) if there is none.
    static bool Paint(std::string_view name, IconCanvas& canvas);
    static std::span<const std::string_view> Names();
    // The first name of the same picture ("money" is "coin"); empty if unknown.
    static std::string_view Canonical(std::string_view name);
};

}  // namespace Engine
