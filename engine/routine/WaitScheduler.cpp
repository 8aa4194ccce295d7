#include "engine/routine/WaitScheduler.h"


#include "engine/core/GameTime.h"

namespace Engine {

WaitScheduler::WaitScheduler(const GameTime& t) : time(t) {
    generations.push_back(0);  // scope 0: never cancelled
    waits.reserve(256);
    due.reserve(256);
}

WaitScheduler::~WaitScheduler() { Clear(); }

void WaitScheduler::Clear() {
    for (Wait& w : waits) w.handle.destroy();
    waits.clear();
}

WaitScheduler::Awaiter WaitScheduler::Delay(int milliseconds, CancelToken token) {
    return Awaiter{*this, time.UnscaledTime() + milliseconds / 1000.0, token};
}

WaitScheduler::Awaiter WaitScheduler::NextFrame(CancelToken token) { return Awaiter{*this, -1.0, token}; }

void WaitScheduler::Add(Coro::coroutine_handle<> h, double deadline, CancelToken token) {
    waits.push_back(Wait{h, deadline, token, time.FrameCount()});
}

std::uint32_t WaitScheduler::CreateScope() {
    generations.push_back(0);
    return static_cast<std::uint32_t>(generations.size() - 1);
}

CancelToken WaitScheduler::Token(std::uint32_t scope) const { return CancelToken{scope, generations.at(scope)}; }

void WaitScheduler::Cancel(std::uint32_t scope) {
    if (scope != 0) ++generations.at(scope);
}

bool WaitScheduler::IsCancelled(CancelToken token) const {
    return token.scope != 0 && generations.at(token.scope) != token.generation;
}

void WaitScheduler::ResumeDue() {
    const double now = time.UnscaledTime() + 1e-9;
    const std::int64_t frame = time.FrameCount();
    // Take the due and cancelled waits out first, keeping both in order:
    // resuming may add new ones. (A hand-made split: std::stable_partition
    // would take a temporary buffer from the heap every frame.)
    std::size_t kept = 0;
    for (std::size_t i = 0; i < waits.size(); ++i) {
        const Wait& w = waits[i];
        const bool waiting = !IsCancelled(w.token) && (w.frame >= frame || w.deadline > now);
        if (waiting) waits[kept++] = w;
        else due.push_back(w);
    }
    waits.resize(kept);
    for (std::size_t i = 0; i < due.size(); ++i) {
        // Cancelled waits are dropped; so are those cancelled by a wait resumed
        // just before them in this frame.
        if (IsCancelled(due[i].token)) due[i].handle.destroy();
        else due[i].handle.resume();
    }
    due.clear();
}

}  // namespace Engine
