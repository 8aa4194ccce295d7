#pragma once
// Plays named states on a character visual built from primitives. Each state
// is a procedural motion of the humanoid rig (see RigPose for the bone names);
// content registers the states by name, with the triggers that lead to them:
//
//     animator.AddState("Waving", MotionKind::Wave);
//     animator.AddState("Eat", MotionKind::Eat, false);  // plays once, then holds
//     animator.SetNextState("Eat", "Standing Idle");     // ...or goes on to another
//     animator.AddTrigger("Walk", "Walking");
//
// Switching state cross-fades the rig from the pose it had to the new motion
// over crossFadeDuration. The first state added is the default one, which the
// animator returns to each time its object is activated. Everything is
// evaluated in Update from the frame's game time, so it is deterministic.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/HumanoidRig.h"
#include "engine/animation/MotionKind.h"
#include "engine/core/Component.h"

namespace Engine {

class Animator : public Component {
public:
    float crossFadeDuration = 0.15f;  // seconds
    float speed = 1.0f;               // playback rate of every state
    float motionScale = 1.0f;         // offsets suit a figure about two units tall at 1

    void AddState(std::string name, MotionKind kind, bool loop = true, float stateSpeed = 1.0f);
    // When the non-looping state `name` has played once, go on to `next`.
    void SetNextState(std::string_view name, std::string_view next);
    void SetDefaultState(std::string_view name);
    bool HasState(std::string_view name) const { return FindState(name) >= 0; }
    void AddTrigger(std::string name, std::string_view stateName);

    // Cross-fades to the named state. Playing the state already playing
    // changes nothing. An unknown name is refused (false) and changes nothing.
    bool Play(std::string_view stateName);
    bool CrossFade(std::string_view stateName, float duration);
    // Triggers are taken in the next Update, in the order they were added; a
    // trigger set but not yet taken can be reset.
    void SetTrigger(std::string_view triggerName);
    void ResetTrigger(std::string_view triggerName);

    const std::string& CurrentState() const;
    float StateTime() const { return current.time; }  // seconds into the state, at its speed
    bool IsInTransition() const { return fadeDuration > 0.0f && fadeTime < fadeDuration; }
    // Weight of the current state in the blend: 1 once the cross-fade is over.
    float CurrentWeight() const;
    const RigPose& Pose() const { return pose; }
    const HumanoidRig& Rig() const { return rig; }
    // Finds the bones again, taking their present local pose as the rest pose.
    // (Done by itself on the first evaluation.)
    void Rebind();

    // One frame of animation, as Update does with the frame time.
    void Evaluate(float dt);

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct State {
        std::string name;
        MotionKind kind;
        bool loop;
        float speed;
        int next;
    };
    struct Trigger {
        std::string name;
        int state;
        bool set;
    };
    struct Layer {
        int state = -1;
        float time = 0.0f;
    };
    // What a pose sampled outside a cross-fade depends on: equal keys give
    // equal poses, so a held or still pose is not sampled and applied again.
    struct PoseKey {
        int state = -1;  // -1: no pose to reuse
        float time = 0.0f;
        float scale = 0.0f;
        bool operator==(const PoseKey&) const = default;
    };

    int FindState(std::string_view name) const;
    void Enter(int state, float fade);
    void TakeTriggers();
    RigPose Sample(const Layer& layer) const;
    float SampleTime(const Layer& layer) const;

    std::vector<State> states;
    std::vector<Trigger> triggers;
    int defaultState = -1;
    HumanoidRig rig;
    bool bound = false;

    Layer current;
    Layer previous;           // the state faded out of, while it still plays
    RigPose frozen;           // the pose faded out of, when a fade was cut short
    bool fadeFromFrozen = false;
    float fadeTime = 0.0f;
    float fadeDuration = 0.0f;
    RigPose pose;
    PoseKey appliedKey;  // the key of the pose last applied, when not cross-fading
};

}  // namespace Engine
