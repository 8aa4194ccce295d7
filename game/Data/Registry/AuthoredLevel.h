#pragma once
// A level as content writes it: the game's level record, with its palette
// named from the content's palette list.
#include "Data/ColorPalette.h"
#include "Data/Level.h"
#include "engine/content/AssetRef.h"

namespace Tovara::Registry {

struct AuthoredLevel : Level {
    Engine::AssetRef<const ColorPalette> paletteRef;
};

}  // namespace Tovara::Registry
