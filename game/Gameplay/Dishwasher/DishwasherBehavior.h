#pragma once
// Takes empty plates off the serving path. After a cooldown the hook moves into
// the path when an empty plate is announced; each empty plate that reaches the
// dishwasher is replaced by a dirty dish stacked on the hook; when the stack is
// full the hook moves back and the dishes vanish. A plate that still carries
// its item sends the hook back at once with whatever it holds. The cooldown and
// the stack size come from the current dishwasher step.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace Engine {
class Collider;
class Transform;
}  // namespace Engine

namespace Tovara {

struct DishwasherUpgrade;

class DishwasherBehavior : public Engine::Component {
public:
    static constexpr int DirtyDishPrefabID = 1900;
    static constexpr float kHookDuration = 0.3f;  // seconds, either way
    static constexpr float kDishSpacing = 0.142f;  // height of one dish in the stack

    // The hook's resting and catching local positions.
    static constexpr glm::vec3 _standLocalPos{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 _hookLocalPos{-2.86f, 0.0f, 0.0f};

    // Authored: the moving hook (the stacked dishes are its children), and the
    // point whose local position is that of the first dish of a stack.
    Engine::Transform* hookPart = nullptr;
    Engine::Transform* firstPoint = nullptr;

    bool _plateIncoming = false;  // an empty plate was announced outside the cooldown
    bool _inCooldown = false;     // announcements are ignored
    bool _hookImmediate = false;  // a plate with its item forced the hook back
    Engine::RoutineHandle _hookRoutine;

    // Whether the hook is down in the path (lowered and not yet sent back).
    bool HookDown() const { return _hookDown; }
    // The dirty dishes on the hook, bottom first.
    const std::vector<Engine::Transform*>& Plates() const { return _plates; }

    // Starts the dishwasher over for a new level.
    void Restart();
    // The hook's cycle, a routine on this component.
    Engine::Routine HookAccordingToUpgrade();
    // Sends the hook back and empties it.
    void Hook();
    // A plate that still carries its item is coming.
    void HookImmediate();
    void PlateDetected() { _plateIncoming = true; }

    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    static const DishwasherUpgrade* CurrentStep();
    void ReturnDishes();
    void MoveHook(const glm::vec3& localPosition, bool emptyOnArrival);

    std::vector<Engine::Transform*> _plates;
    bool _hookDown = false;
};

}  // namespace Tovara
