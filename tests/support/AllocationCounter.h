#pragma once
// Counts heap allocations made through the global operator new of a binary
// that links it (tests and benchmarks that check a steady frame allocates
// nothing). Take Count() before and after the code measured.
#include <cstdint>

namespace TestSupport {

class AllocationCounter {
public:
    static std::uint64_t Count();
};

}  // namespace TestSupport
