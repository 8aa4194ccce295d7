/*
 * Keeps a current state and, during a cross-fade, what it fades from, and turns them into one rig
 * pose per Evaluate. Play, CrossFade, triggers and finished one-shot states all switch through
 * Enter, while OnEnable goes to the default state directly. Evaluate takes triggers, advances the
 * clocks, samples and mixes, applies the pose, and last of all follows a finished state to its
 * next one. States are referred to by index, resolved from names at registration, so a state must
 * be added before a trigger or a next link names it.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/animation/ProceduralMotion.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// CurrentState returns a reference, so the answer for "no state" needs an object that outlives the
// call.
const std::string kNoState;
}

void Animator::AddState(std::string name, MotionKind kind, bool loop, float stateSpeed) {
    states.push_back(State{std::move(name), kind, loop, stateSpeed, -1});
    if (defaultState < 0) defaultState = 0;
    // States added to a running animator: it starts in the default one.
    if (current.state < 0) current = Layer{defaultState, 0.0f};
}

void Animator::SetNextState(std::string_view name, std::string_view next) {
    const int from = FindState(name);
    // An unknown `next` is stored as -1, which removes any earlier link and lets the state hold
    // its last pose.
    if (from >= 0) states[static_cast<std::size_t>(from)].next = FindState(next);
}

void Animator::SetDefaultState(std::string_view name) {
    const int state = FindState(name);
    // Takes effect at the next OnEnable; the state now playing is left alone.
    if (state >= 0) defaultState = state;
}

void Animator::AddTrigger(std::string name, std::string_view stateName) {
    // With an unknown state name the trigger is kept with state -1: it can be set and is cleared
    // again, but switches nothing.
    triggers.push_back(Trigger{std::move(name), FindState(stateName), false});
}

int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Animator::CurrentState() const {
    return current.state >= 0 ? states[static_cast<std::size_t>(current.state)].name : kNoState;
}

float Animator::CurrentWeight() const {
    // The transition test guarantees a fadeDuration above zero, so the division is sound. At 0.05
    // s into a 0.15 s fade the weight is one third.
    return IsInTransition() ? fadeTime / fadeDuration : 1.0f;
}

bool Animator::Play(std::string_view stateName) { return CrossFade(stateName, crossFadeDuration); }

bool Animator::CrossFade(std::string_view stateName, float duration) {
    const int state = FindState(stateName);
    if (state < 0) return false;
    // Only the state being faded to counts as playing: while A fades into B, asking for A starts a
    // new fade back.
    if (state != current.state) Enter(state, duration);
    return true;
}

void Animator::Enter(int state, float fade) {
    if (current.state < 0 || fade <= 0.0f) {
        // A zero duration makes IsInTransition false, so the new state shows at full weight at
        // once.
        fadeDuration = 0.0f;
    } else {
        // Fading from a fade: start from the blended pose as it stands.
        fadeFromFrozen = IsInTransition();
        // `pose` is still the last one evaluated. If two switches come before the next evaluation,
        // the second fade therefore starts from what was last shown.
        if (fadeFromFrozen) frozen = pose;
        previous = current;
        fadeDuration = fade;
    }
    fadeTime = 0.0f;
    current = Layer{state, 0.0f};
}

void Animator::SetTrigger(std::string_view triggerName) {
    for (auto& t : triggers)
        if (t.name == triggerName) t.set = true;
}

void Animator::ResetTrigger(std::string_view triggerName) {
    for (auto& t : triggers)
        if (t.name == triggerName) t.set = false;
}

void Animator::TakeTriggers() {
    for (auto& t : triggers) {
        if (!t.set) continue;
        t.set = false;
        // Every set trigger is used up, even one that leads to the current state. If triggers to B
        // and C are both set, B is entered and then C, so the last added wins.
        if (t.state >= 0 && t.state != current.state) Enter(t.state, crossFadeDuration);
    }
}

void Animator::Rebind() {
    rig.Bind(GetTransform());
    bound = true;
    // Newly found bones have not received the pose, so the key is cleared to force the next one to
    // be applied.
    appliedKey = PoseKey{};
}

void Animator::OnEnable() {
    current = Layer{defaultState, 0.0f};
    previous = Layer{};
    fadeDuration = 0.0f;
    fadeTime = 0.0f;
    for (auto& t : triggers) t.set = false;
}

void Animator::Update() { Evaluate(GetWorld().GetTime().DeltaTime()); }

RigPose Animator::Sample(const Layer& layer) const {
    return ProceduralMotion::Evaluate(states[static_cast<std::size_t>(layer.state)].kind, SampleTime(layer), motionScale);
}

// A still motion is sampled at 0 and a state played once holds its last pose,
// so that every frame showing the same pose has the same key.
float Animator::SampleTime(const Layer& layer) const {
    const State& state = states[static_cast<std::size_t>(layer.state)];
    if (ProceduralMotion::IsStill(state.kind)) return 0.0f;
    const float cycle = ProceduralMotion::CycleLength(state.kind);
    // A looping clock is passed on unwrapped. A one-shot with a 1.2 s cycle and 1.5 s on its clock
    // is sampled at 1.2.
    return state.loop ? layer.time : std::min(layer.time, cycle);
}

void Animator::Evaluate(float dt) {
    TakeTriggers();
    if (current.state < 0) return;
    // The animator's speed scales the fade as well as the states: at speed 2 a 0.15 s fade takes
    // 0.075 s. A state's own speed affects only its clock.
    const float step = dt * speed;

    const State& state = states[static_cast<std::size_t>(current.state)];
    current.time += step * state.speed;
    if (IsInTransition()) {
        if (!fadeFromFrozen) previous.time += step * states[static_cast<std::size_t>(previous.state)].speed;
        fadeTime = std::min(fadeTime + step, fadeDuration);
    }

    // Asked again because fadeTime has just moved: the frame that completes the fade shows the new
    // state alone.
    const bool fading = IsInTransition();
    const PoseKey key{current.state, SampleTime(current), motionScale};
    if (fading || key != appliedKey || !rig.HoldsLastPose()) {
        const RigPose now = Sample(current);
        pose = fading ? RigPose::Mix(fadeFromFrozen ? frozen : Sample(previous), now, CurrentWeight()) : now;
        // Bound on first use, so that a visual whose bones are added after the
        // animator is still found whole.
        if (!bound) Rebind();
        rig.Apply(pose);
        // A blended pose matches no single state, so the empty key makes the first frame after the
        // fade apply its pose.
        appliedKey = fading ? PoseKey{} : key;
    }

    // Tests the unclamped clock, after the final pose has been applied. Enter starts the next
    // state at 0 and drops any overshoot; a state linked to itself plays again.
    if (!state.loop && state.next >= 0 && current.time >= ProceduralMotion::CycleLength(state.kind))
        Enter(state.next, crossFadeDuration);
}

}  // namespace Engine
