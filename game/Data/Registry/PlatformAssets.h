#pragma once
// What the platform makes for the game, by name: the sound clips it
// synthesises and the pictures it paints. Content is checked against them when
// they are known; an empty list is not checked (a headless build may not know
// the painter's pictures).
#include <string>
#include <vector>

namespace Tovara::Registry {

struct PlatformAssets {
    std::vector<std::string> clips;
    std::vector<std::string> pictures;
};

}  // namespace Tovara::Registry
