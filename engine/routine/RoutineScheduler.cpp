/*
 * Runs coroutines from wait to wait. Start resumes one up to its first wait, which await_transform
 * records in the promise; ResumeDue later tests those waits and resumes what is due. Routines may
 * start or stop others while running, so entries are marked as stopped first and erased only once
 * no routine is being resumed, which keeps indices into the list valid.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameTime.h"

namespace Engine {

namespace {
// Sums of frame times carry rounding; a wait of exactly N frames must not
// slip to N + 1.
constexpr double kTimeEpsilon = 1e-9;
}

using Promise = Routine::promise_type;

Promise::Awaiter Promise::await_transform(WaitForSeconds w) {
    waitKind = WaitKind::GameTime;
    // An absolute time on the game clock, so no countdown needs updating each frame.
    deadline = scheduler->Time().Time() + w.seconds;
    suspendedFrame = scheduler->Time().FrameCount();
    return {};
}
Promise::Awaiter Promise::await_transform(WaitForSecondsRealtime w) {
    waitKind = WaitKind::RealTime;
    deadline = scheduler->Time().UnscaledTime() + w.seconds;
    suspendedFrame = scheduler->Time().FrameCount();
    return {};
}
Promise::Awaiter Promise::await_transform(WaitUntil w) {
    waitKind = WaitKind::Until;
    // Moved into the promise, where it lives on for the repeated tests.
    condition = std::move(w.condition);
    suspendedFrame = scheduler->Time().FrameCount();
    return {};
}
Promise::Awaiter Promise::await_transform(NextFrame) {
    waitKind = WaitKind::Frame;
    suspendedFrame = scheduler->Time().FrameCount();
    return {};
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (Entry& e : entries)
        if (e.handle) e.handle.destroy();
    entries.clear();
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    Routine::Handle h = routine.Release();
    // On an inactive or destroyed host the body never runs, and the caller gets the zero handle.
    if (!host.GetGameObject().ActiveInHierarchy() || host.GetGameObject().IsDestroyed()) {
        h.destroy();
        return {};
    }
    // Must precede resume: await_transform reads the clock through this pointer.
    h.promise().scheduler = this;
    const std::uint64_t id = nextId++;
    entries.push_back(Entry{h, &host, id, false});
    const std::size_t index = entries.size() - 1;

    // A stack, because a routine can start another from its body; the outer one is then still
    // executing.
    runningStack.push_back(h);
    ++depth;
    h.resume();
    --depth;
    runningStack.pop_back();

    // Looked up again by index, since nested starts may have reallocated the vector.
    Entry& e = entries[index];
    if (h.done() || e.stopped) {
        Finish(e);
        if (depth == 0) Compact();
        return {};
    }
    return RoutineHandle{id};
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.handle) e.handle.destroy();
    e.handle = nullptr;
    e.stopped = true;
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.stopped) return;
    // Set even when destruction has to wait, so the resuming loop knows to finish the entry
    // afterwards.
    e.stopped = true;
    // A routine that stops itself (or its host) is destroyed once it returns.
    if (!IsRunningNow(e.handle)) Finish(e);
}

bool RoutineScheduler::IsRunningNow(Routine::Handle h) const {
    return std::find(runningStack.begin(), runningStack.end(), h) != runningStack.end();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& e : entries)
        if (e.id == handle.id) Kill(e);
    if (depth == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& host) {
    for (Entry& e : entries)
        if (e.host == &host) Kill(e);
    if (depth == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::IsDue(const Promise& p) const {
    // A wait begun in frame 10 is first tested in frame 11, even if its deadline has already
    // passed.
    if (p.suspendedFrame >= time.FrameCount()) return false;
    switch (p.waitKind) {
        case Routine::WaitKind::GameTime: return time.Time() + kTimeEpsilon >= p.deadline;
        case Routine::WaitKind::RealTime: return time.UnscaledTime() + kTimeEpsilon >= p.deadline;
        case Routine::WaitKind::Until: return p.condition();
        case Routine::WaitKind::Frame:
        case Routine::WaitKind::None: return true;
    }
    return true;
}

void RoutineScheduler::ResumeDue() {
    ++depth;
    // Fixed up front, so routines started during this pass are not visited in it.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // `stopped` is tested first because a finished entry has a null handle and no promise to
        // read.
        if (entries[i].stopped || !IsDue(entries[i].handle.promise())) continue;
        Routine::Handle h = entries[i].handle;
        runningStack.push_back(h);
        h.resume();
        runningStack.pop_back();
        Entry& e = entries[i];  // the vector may have grown
        if (h.done() || e.stopped) Finish(e);
    }
    --depth;
    Compact();
}

void RoutineScheduler::Compact() {
    // An entry stopped in mid-run still has its handle and stays until Finish clears it.
    std::erase_if(entries, [](const Entry& e) { return e.stopped && !e.handle; });
}

}  // namespace Engine
