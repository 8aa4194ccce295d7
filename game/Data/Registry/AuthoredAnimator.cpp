/*
 * Feeds the authored table to the engine's animator on Awake, and can check that table for
 * mistakes. Problems only reads the table and returns its findings as text; Awake does not call
 * it.
 */
#include "Data/Registry/AuthoredAnimator.h"

#include <set>

namespace Tovara::Registry {

void AuthoredAnimator::Awake() {
    for (const State& state : states) AddState(state.name, state.motion, state.loop, state.speed);
    // A second pass, so that a state may go on to one listed further down.
    for (const State& state : states)
        if (!state.next.empty()) SetNextState(state.name, state.next);
    for (const Trigger& trigger : triggers) AddTrigger(trigger.name, trigger.state);
    if (!defaultState.empty()) SetDefaultState(defaultState);
    // Runs last, so the engine's animator wakes with its table complete.
    Animator::Awake();
}

bool AuthoredAnimator::HasAuthoredState(const std::string& name) const {
    for (const State& state : states)
        if (state.name == name) return true;
    return false;
}

std::vector<std::string> AuthoredAnimator::Problems() const {
    std::vector<std::string> problems;
    std::set<std::string> seen;
    for (const State& state : states) {
        // A nameless state is reported here and kept out of the duplicate check.
        if (state.name.empty()) problems.push_back("a state has no name");
        else if (!seen.insert(state.name).second) problems.push_back("state \"" + state.name + "\" is given twice");
        if (!state.next.empty() && !HasAuthoredState(state.next))
            problems.push_back("state \"" + state.name + "\" goes on to unknown state \"" + state.next + "\"");
    }
    // Unlike an empty `next`, an empty target is not skipped: a trigger has to lead somewhere.
    for (const Trigger& trigger : triggers)
        if (!HasAuthoredState(trigger.state))
            problems.push_back("trigger \"" + trigger.name + "\" leads to unknown state \"" + trigger.state + "\"");
    if (!defaultState.empty() && !HasAuthoredState(defaultState))
        problems.push_back("default state \"" + defaultState + "\" is not a state");
    return problems;
}

}  // namespace Tovara::Registry
