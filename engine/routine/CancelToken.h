#pragma once
#include <cstdint>

namespace Engine {

// Ties a non-blocking wait to a scope (a day, a visit...). When the scope is
// cancelled, every wait holding an older token is dropped instead of resumed.
// The default token belongs to no scope and is never cancelled.
struct CancelToken {
    std::uint32_t scope = 0;
    std::uint32_t generation = 0;
};

}  // namespace Engine
