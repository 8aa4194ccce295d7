#include "Managers/CameraManager.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace Tovara {

void CameraManager::Awake() {
    queuedShows.clear();
    if (gameCamera) gameCameraTransform = &gameCamera->GetTransform();
    if (uiCamera) uiCameraTransform = &uiCamera->GetTransform();
    if (gameCamera) authoredFieldOfView = gameCamera->fieldOfView;
}

float CameraManager::FittedFieldOfView(float authored, float aspect) {
    if (aspect <= 0.0f || aspect >= kFieldAspect) return authored;  // as wide or wider: the height decides
    const float halfHeight = std::tan(glm::radians(authored) * 0.5f) * kFieldAspect / aspect;
    return glm::degrees(2.0f * std::atan(halfHeight));
}

void CameraManager::FitToScreen() {
    if (authoredFieldOfView <= 0.0f) return;
    const Engine::Screen& screen = GetWorld().GetScreen();
    if (screen.width <= 0 || screen.height <= 0) return;
    const float fov = FittedFieldOfView(authoredFieldOfView, static_cast<float>(screen.width) / screen.height);
    // The seats' displays are drawn by the interface camera over the game
    // camera's picture: both keep one projection.
    for (Engine::Camera* camera : {gameCamera, uiCamera})
        if (camera) camera->fieldOfView = fov;
}

void CameraManager::SetTarget(Engine::Transform* target, glm::vec3 offset, bool hard) {
    _targetTransform = target;
    _currentOffset = offset;
    if (hard && target && gameCameraTransform) gameCameraTransform->SetPosition(target->Position() + offset);
}

void CameraManager::LateUpdate() {
    FitToScreen();
    if (_targetTransform && !_targetTransform->GetGameObject().IsDestroyed()) Move();
}

void CameraManager::Move() {
    if (!gameCameraTransform) return;
    const glm::vec3 p = _targetTransform->Position();
    const glm::vec3 c = gameCameraTransform->Position();
    glm::vec3 goal = p + _currentOffset;
    if (!moveX) goal.x = 0.0f;
    const float a = std::clamp(smoothFactor * GetWorld().GetTime().DeltaTime(), 0.0f, 1.0f);
    gameCameraTransform->SetPosition(c + (goal - c) * a);
}

void CameraManager::Show() {
    GetWorld().GetRoutines().Stop(_showRoutine);
    if (queuedShows.empty()) return;
    _showRoutine = GetWorld().GetRoutines().Start(*this, ShowSomething());
}

Engine::Routine CameraManager::ShowSomething() {
    while (!queuedShows.empty()) {
        const QueuedShow shot = queuedShows.front();
        queuedShows.erase(queuedShows.begin());
        _targetTransform = shot.t;
        _currentOffset = shot.offset;
        smoothFactor = shot.smoothSpeed;
        co_await Engine::WaitForSeconds{shot.duration};
    }
    co_await Engine::NextFrame{};
}

}  // namespace Tovara
