#pragma once
// Counts the C++ heap allocations made while counting is on (this test
// binary replaces the global operator new).
#include <atomic>
#include <cstddef>

namespace PlatformTest {

struct AllocationCounter {
#ifdef __SANITIZE_ADDRESS__
    static constexpr bool kAvailable = false;
#else
    static constexpr bool kAvailable = true;
#endif
    static std::atomic<bool> counting;
    static std::atomic<std::size_t> count;
};

}  // namespace PlatformTest
