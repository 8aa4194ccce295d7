#pragma once
#include "Data/ColorData.h"

namespace Tovara {

// An authored palette asset; the game does not read it.
struct ColorPalette {
    Tovara::ColorData ColorData;
};

}  // namespace Tovara
