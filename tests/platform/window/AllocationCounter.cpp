#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace PlatformTest {
std::atomic<bool> AllocationCounter::counting{false};
std::atomic<std::size_t> AllocationCounter::count{0};
}  // namespace PlatformTest

// The address sanitizer brings its own operator new; the count is kept in
// the plain builds only.
#ifndef __SANITIZE_ADDRESS__
namespace {
void* Allocate(std::size_t size) {
    if (PlatformTest::AllocationCounter::counting.load(std::memory_order_relaxed))
        PlatformTest::AllocationCounter::count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
