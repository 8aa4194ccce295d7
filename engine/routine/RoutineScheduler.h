#pragma once
// Runs the timed routines of one World. Each routine belongs to a host
// component; it stops when the host's object becomes inactive or is destroyed.
#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace Engine {

class Component;
class GameTime;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const GameTime& time) : time(time) {
        // Room for a busy scene's routines and for routines started from
        // within routines, so that starting one in play allocates nothing
        // but its own frame.
        entries.reserve(256);
        runningStack.reserve(16);
    }
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine up to its first wait. Returns a handle, or an empty
    // one when the routine finished without waiting. A host that is not active
    // cannot start a routine (nothing runs).
    RoutineHandle Start(Component& host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& host);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;
    // Drops every routine without resuming it.
    void Clear();

    // Frame phase: resumes every routine whose wait is over.
    void ResumeDue();

    const GameTime& Time() const { return time; }

private:
    struct Entry {
        Routine::Handle handle;
        const Component* host;
        std::uint64_t id;
        bool stopped;
    };
    bool IsDue(const Routine::promise_type& p) const;
    void Kill(Entry& e);
    void Compact();
    void Finish(Entry& e);

    const GameTime& time;
    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
    bool IsRunningNow(Routine::Handle h) const;
    std::vector<Routine::Handle> runningStack;  // routines executing right now, innermost last
    int depth = 0;
};

}  // namespace Engine
