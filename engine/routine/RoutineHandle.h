#pragma once
#include <cstdint>

namespace Engine {

// Names one started routine, so it can be stopped. Zero names none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace Engine
