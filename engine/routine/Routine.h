#pragma once
// A timed routine: a coroutine hosted by a component and resumed by the
// World's RoutineScheduler once per frame, after the components' Update.
//
//   Engine::Routine Blink(float delay) {
//       co_await Engine::WaitForSeconds{delay};
//       ...
//   }
//   component.StartRoutine(Blink(0.5f));   // see RoutineScheduler::Start
//
// A routine runs at once up to its first wait; a wait is tested from the next
// frame on, so even a zero wait lasts until the next frame.
#include <cstdint>
#include <exception>

#include "engine/routine/Coroutine.h"
#include "engine/core/Function.h"
#include "engine/routine/FramePool.h"

namespace Engine {

class RoutineScheduler;

struct WaitForSeconds {  // game time, stretched by the time scale
    float seconds;
};
struct WaitForSecondsRealtime {  // real time, unaffected by the time scale
    float seconds;
};
struct WaitUntil {  // tested once per frame
    Function<bool()> condition;
};
struct NextFrame {};

class Routine {
public:
    enum class WaitKind { None, GameTime, RealTime, Until, Frame };

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        WaitKind waitKind = WaitKind::None;
        double deadline = 0;
        Function<bool()> condition;
        std::int64_t suspendedFrame = 0;

        Routine get_return_object() { return Routine(Coro::coroutine_handle<promise_type>::from_promise(*this)); }
        Coro::suspend_always initial_suspend() noexcept { return {}; }
        Coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { throw; }

        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(Coro::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitForSeconds w);
        Awaiter await_transform(WaitForSecondsRealtime w);
        Awaiter await_transform(WaitUntil w);
        Awaiter await_transform(NextFrame);

        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept { FramePool::Free(p, size); }
    };
    using Handle = Coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    // Hands the coroutine over (to the scheduler).
    Handle Release() {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

}  // namespace Engine
