#pragma once
// A service owned by the World (tweens, physics, UI events, rendering...).
// Services live in their own libraries; the World only knows this interface.
// A service is created on first use through World::System<T>() and hooks the
// frame phases it needs.
namespace Engine {

class GameObject;
class Component;

// The frame, in order. Component Update, routines, waits and LateUpdate are
// run by the World itself between these hooks.
enum class FramePhase {
    EarlyUpdate,  // after the input snapshot: UI pointer events
    FixedStep,    // once per fixed physics step
    Update,       // after component Updates, before routines resume
    Tweens,       // after routines and waits resume
    LateUpdate,   // after component LateUpdates
    Render,       // last
    Count
};

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnPhase(FramePhase phase, float dt) = 0;
    // Called before an object is destroyed, so a service drops what refers to it.
    virtual void OnObjectDestroyed(GameObject&) {}
    virtual void OnComponentDestroyed(Component&) {}
};

}  // namespace Engine
