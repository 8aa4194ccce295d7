#pragma once
// Resumes the non-blocking waits of one World (see Async.h). Delays count real
// time in milliseconds: the sum of the frame times fed to the World.
#include <cstdint>
#include <vector>

#include "engine/routine/Coroutine.h"
#include "engine/routine/CancelToken.h"

namespace Engine {

class GameTime;

class WaitScheduler {
public:
    explicit WaitScheduler(const GameTime& time);
    WaitScheduler(const WaitScheduler&) = delete;
    WaitScheduler& operator=(const WaitScheduler&) = delete;
    ~WaitScheduler();

    struct Awaiter {
        WaitScheduler& scheduler;
        double deadline;  // real seconds; below zero waits one frame only
        CancelToken token;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Coro::coroutine_handle<> h) { scheduler.Add(h, deadline, token); }
        void await_resume() const noexcept {}
    };
    Awaiter Delay(int milliseconds, CancelToken token = {});
    Awaiter NextFrame(CancelToken token = {});

    // Scopes for cancellation.
    std::uint32_t CreateScope();
    CancelToken Token(std::uint32_t scope) const;
    void Cancel(std::uint32_t scope);
    bool IsCancelled(CancelToken token) const;

    std::size_t Count() const { return waits.size(); }
    // Drops every wait without resuming it.
    void Clear();

    // Frame phase: resumes the waits that are due, drops the cancelled ones.
    void ResumeDue();

private:
    struct Wait {
        Coro::coroutine_handle<> handle;
        double deadline;
        CancelToken token;
        std::int64_t frame;
    };
    void Add(Coro::coroutine_handle<> h, double deadline, CancelToken token);

    const GameTime& time;
    std::vector<Wait> waits;
    std::vector<Wait> due;
    std::vector<std::uint32_t> generations;  // per scope
};

}  // namespace Engine
