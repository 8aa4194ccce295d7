#pragma once
// Recycles the memory of coroutine frames, so that starting a routine or a wait
// in a steady frame does not reach the heap once the pool has warmed up.
// Main thread only. Sanitizer builds bypass it so that misuse stays visible.
#include <cstddef>

namespace Engine {

class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* memory, std::size_t size) noexcept;
};

}  // namespace Engine
