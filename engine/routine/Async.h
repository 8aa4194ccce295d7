#pragma once
// A non-blocking wait that belongs to no object: a fire-and-forget coroutine
// that runs at once up to its first co_await and is resumed by the World's
// WaitScheduler on the main thread in a later frame.
//
//   Engine::Async Later(Engine::WaitScheduler& waits, Engine::CancelToken token) {
//       co_await waits.Delay(40, token);   // 40 ms of real time
//       ...                                // skipped if the token was cancelled
//   }
#include <exception>

#include "engine/routine/Coroutine.h"
#include "engine/routine/FramePool.h"

namespace Engine {

struct Async {
    struct promise_type {
        Async get_return_object() noexcept { return {}; }
        Coro::suspend_never initial_suspend() noexcept { return {}; }
        Coro::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { throw; }
        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept { FramePool::Free(p, size); }
    };
};

}  // namespace Engine
