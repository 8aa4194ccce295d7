#pragma once
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "Data/ObjectData.h"

namespace Tovara {

struct ColorPalette;

// One restaurant: every object it is built from, in build order.
struct Level {
    int levelID = 0;
    std::string environmentName;        // shown under the day banner when newly reached
    glm::vec4 environmentColor{1.0f};   // colour of that label
    std::vector<ObjectData> levelData;
    const ColorPalette* palette = nullptr;  // authored; not read by the game
};

}  // namespace Tovara
