#pragma once
// The animator as content writes it: a table of named states, each a
// procedural motion of the rig, the state a one-shot state goes on to, and the
// triggers that lead to states. The table is handed to the engine's animator
// when the copy is created; the first state is the default one unless
// `defaultState` names another.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/MotionKind.h"

namespace Tovara::Registry {

class AuthoredAnimator : public Engine::Animator {
public:
    struct State {
        std::string name;
        Engine::MotionKind motion = Engine::MotionKind::Idle;
        bool loop = true;
        float speed = 1.0f;
        std::string next;  // a one-shot state goes on to this one; empty: holds its last pose
    };
    struct Trigger {
        std::string name;
        std::string state;
    };

    std::vector<State> states;
    std::vector<Trigger> triggers;
    std::string defaultState;  // empty: the first state

    // Problems of the table (duplicate names, unknown targets), one line each.
    std::vector<std::string> Problems() const;

protected:
    void Awake() override;

private:
    bool HasAuthoredState(const std::string& name) const;
};

}  // namespace Tovara::Registry
