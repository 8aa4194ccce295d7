#pragma once
// Counts heap allocations made through the global operator new of this binary.
#include <cstdint>

namespace Bench {

class AllocationCounter {
public:
    static std::uint64_t Count();
};

}  // namespace Bench
