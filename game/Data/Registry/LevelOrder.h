#pragma once
// The order of the levels: entry i is the level built while a menu step with
// environment id i is current. Entries are level files, relative to the
// content folder.
#include <string>
#include <vector>

namespace Tovara::Registry {

struct LevelOrder {
    std::vector<std::string> levels;
};

}  // namespace Tovara::Registry
