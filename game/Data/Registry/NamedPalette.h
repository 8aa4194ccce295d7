#pragma once
// A colour palette and the name levels refer to it by.
#include <string>

#include "Data/ColorPalette.h"

namespace Tovara::Registry {

struct NamedPalette : ColorPalette {
    std::string name;
};

}  // namespace Tovara::Registry
