#pragma once
// The game's two cameras and a small director: the game camera can follow a
// target with an offset, smoothed after every per-frame update, and play a
// queue of timed shots. The cameras' authored field of view shows the whole
// field (belt, seats, dishwasher) across on a screen of kFieldAspect; on a
// narrower screen (9:16 portrait among them) it is widened so that the
// field keeps its width in frame, and on a wider one it is kept.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Tovara {

struct QueuedShow {
    Engine::Transform* t = nullptr;
    glm::vec3 offset{0.0f};
    float duration = 0.0f;     // seconds of game time
    float smoothSpeed = 0.0f;  // becomes the follow rate during the shot
    QueuedShow() = default;
    QueuedShow(Engine::Transform* target, glm::vec3 off, float seconds, float speed)
        : t(target), offset(off), duration(seconds), smoothSpeed(speed) {}
};

struct Offsets {
    static constexpr glm::vec3 RunOffset{0.0f, 25.0f, -15.0f};
    static constexpr glm::vec3 ObjectFocusOffset{0.0f, 3.59f, -5.0f};
};

class CameraManager : public Engine::Component {
public:
    Engine::Camera* gameCamera = nullptr;  // shows the restaurant
    Engine::Camera* uiCamera = nullptr;    // renders the world-space canvases
    float smoothFactor = 5.0f;             // share of the remaining distance covered per second
    bool moveX = false;                    // follow the target along x; else drift to x = 0
    std::vector<QueuedShow> queuedShows;
    // Width / height at which the authored view spans the field's width; a
    // little wider than 9:16, so that the dishwasher at its side is in frame.
    static constexpr float kFieldAspect = 0.64f;

    // The vertical field of view (degrees) that shows at `aspect` (width /
    // height) at least what `authored` shows at kFieldAspect.
    static float FittedFieldOfView(float authored, float aspect);

    void Initialize() {}
    void SetTarget(Engine::Transform* target, glm::vec3 offset, bool hard);
    void Move();
    // Plays the queued shots; does nothing when none is queued.
    void Show();
    Engine::Transform* Target() const { return _targetTransform; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Routine ShowSomething();
    void FitToScreen();

    Engine::RoutineHandle _showRoutine;
    Engine::Transform* gameCameraTransform = nullptr;
    Engine::Transform* uiCameraTransform = nullptr;
    Engine::Transform* _targetTransform = nullptr;
    glm::vec3 _currentOffset{0.0f};
    float authoredFieldOfView = 0.0f;  // the game camera's, read at creation; 0: no camera
};

}  // namespace Tovara
