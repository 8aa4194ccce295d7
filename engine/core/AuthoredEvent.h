#pragma once
// A list of parameterless callbacks that content wires up (for example a
// button's "on click" list, or a tween component's "on complete"). Code may
// add listeners too. Invoking runs them in the order they were added.
#include <deque>

#include "engine/core/Function.h"

namespace Engine {

class AuthoredEvent {
public:
    void AddListener(Action listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t ListenerCount() const { return listeners.size(); }
    // Listeners added while invoking are first called by the next Invoke.
    void Invoke() const {
        const std::size_t count = listeners.size();
        for (std::size_t i = 0; i < count && i < listeners.size(); ++i) listeners[i]();
    }

private:
    std::deque<Action> listeners;  // growing never moves a running listener
};

}  // namespace Engine
