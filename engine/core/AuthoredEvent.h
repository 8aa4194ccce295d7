#pragma once
// A list of parameterless callbacks that content wires up (for example a
// button's "on click" list, or a tween component's "on complete"). Code may
// add listeners too. Invoking runs them in the order they were added.
//
// Changes made while invoking take effect once the invocation ends, as an
// Event's do: a listener added then is first called by the next Invoke, and
// RemoveAllListeners lets the listeners go only afterwards, so the one
// running stays alive until it returns and the Invoke in progress still calls
// the rest (an Invoke nested in it, or a later one, calls none of them).
#include <cstddef>
#include <deque>

#include "engine/core/Function.h"

namespace Engine {

class AuthoredEvent {
public:
    void AddListener(Action listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() {
        if (invoking == 0)
            listeners.clear();
        else
            removed = listeners.size();
    }
    // The listeners a new Invoke would call.
    std::size_t ListenerCount() const { return listeners.size() - removed; }

    void Invoke() {
        const std::size_t from = removed, count = listeners.size();
        const Invoking scope(*this);
        for (std::size_t i = from; i < count; ++i) listeners[i]();
    }

private:
    // Counts the invocations in progress; the last to end lets go of the
    // listeners removed meanwhile.
    struct Invoking {
        explicit Invoking(AuthoredEvent& e) : event(e) { ++event.invoking; }
        ~Invoking() {
            if (--event.invoking > 0 || event.removed == 0) return;
            event.listeners.erase(event.listeners.begin(),
                                  event.listeners.begin() + static_cast<std::ptrdiff_t>(event.removed));
            event.removed = 0;
        }
        Invoking(const Invoking&) = delete;
        Invoking& operator=(const Invoking&) = delete;
        AuthoredEvent& event;
    };

    std::deque<Action> listeners;  // growing at the back never moves a running listener
    std::size_t removed = 0;       // the first `removed` listeners wait to be let go of
    int invoking = 0;
};

}  // namespace Engine
