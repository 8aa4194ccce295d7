#pragma once
// The game's two cameras and a small director: the game camera can follow a
// target with an offset, smoothed after every per-frame update, and play a
// queue of timed shots. While it follows nothing, the game camera frames the
// restaurant at the window's shape: the belt, the seats with their order
// cards, the dishwasher and the player fill the view below the HUD's top
// bar, from a tall phone to a wide screen, and the restaurant's name board
// stays clear of the target bar. On tall screens the camera looks
// down more steeply, so that the long belt fills the height rather than
// leaving empty sky around it, and less steeply on wide ones.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace Engine {
class Camera;
class Canvas;
class GameObject;
class MeshRenderer;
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
    // At 9:16 the camera keeps its authored rotation. It tilts further down
    // as the screen narrows, by kTallTilt degrees at 9:21, so that the belt's
    // length fills the height; and up as it widens, by kWideTilt degrees at
    // 16:9, so that the restaurant's depth takes less of the short height.
    static constexpr float kTallTilt = 13.0f;
    static constexpr float kWideTilt = 6.0f;
    // Share of the view's width and height kept clear at its sides and bottom,
    // and below the HUD's top bar.
    static constexpr float kFrameMargin = 0.03f;

    // The game camera's rotation for a screen of `aspect` (width / height).
    glm::quat RotationFor(float aspect) const;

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
    // Gathers the points the view must hold, seen at the rotation `view`, into fieldPoints.
    void GatherField(const glm::quat& view);
    // The object's renderers (but those under `moving`) and its world-space cards, into points.
    void AddRenderedBounds(std::vector<glm::vec3>& points, const Engine::GameObject& object, const glm::quat& view, const Engine::Transform* moving);
    // What the framing depends on; the camera is framed again when it changes.
    struct FramingKey {
        const void* level = nullptr;
        const void* spline = nullptr;
        const void* dishwasher = nullptr;
        const void* player = nullptr;
        std::size_t seats = 0;
        int width = 0, height = 0;
        float hudBand = 0.0f;
        float targetBand = 0.0f;
        bool operator==(const FramingKey&) const = default;
    };
    FramingKey CurrentFramingKey() const;
    float HudBandHeight() const;     // pixels the HUD's top bar takes at the top of the screen
    float TargetBandHeight() const;  // pixels from the screen's top to the target bar's bottom

    Engine::RoutineHandle _showRoutine;
    Engine::Transform* gameCameraTransform = nullptr;
    Engine::Transform* uiCameraTransform = nullptr;
    Engine::Transform* _targetTransform = nullptr;
    glm::vec3 _currentOffset{0.0f};
    glm::quat authoredRotation{1.0f, 0.0f, 0.0f, 0.0f};  // the game camera's, read at creation
    FramingKey framedFor;
    std::vector<glm::vec3> fieldPoints;  // kept between framings: no allocation once sized
    std::vector<glm::vec3> signPoints;
    std::vector<Engine::MeshRenderer*> rendererScratch;
    std::vector<Engine::Canvas*> canvasScratch;
};

}  // namespace Tovara
