#pragma once
// The bounds put on authored content while it is read, so that a damaged or
// hostile file becomes a named problem instead of a crash, a hang or memory
// running out. Each sits far above what the game's own content uses (given
// in brackets), so that authors never meet them by accident.
#include <cstddef>

namespace Engine {

struct ContentLimits {
    static constexpr std::size_t kMaxFileBytes = std::size_t{8} << 20;  // bytes of one file (largest: 117 KB)
    static constexpr std::size_t kMaxDepth = 64;                         // nested lists and objects (deepest: 18)
    static constexpr std::size_t kMaxEntries = 10000;                    // elements of a list, members of an object (most: 85)
    static constexpr std::size_t kMaxTemplateNesting = 16;               // templates copying templates (deepest: 2)
    static constexpr std::size_t kMaxTreeObjects = 10000;                // objects of one template or scene (most: 210)
    static constexpr std::size_t kMaxTreeDepth = 64;                     // objects nested in one another there (deepest: 7)
    static constexpr std::size_t kMaxQuoted = 80;                        // characters of a value quoted in a problem
    static constexpr std::size_t kMaxPointer = 200;                      // characters of a JSON pointer in a problem
    static constexpr std::size_t kMaxMessage = 500;                      // characters of what a problem says
    static constexpr std::size_t kMaxProblems = 100;                     // problems listed; the rest are counted
};

}  // namespace Engine
