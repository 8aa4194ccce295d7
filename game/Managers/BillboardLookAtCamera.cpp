/*
 * Turns its transform to the game camera's position, remembering that position and the resulting
 * world version so that unchanged frames cost only a comparison.
 */
#include "Managers/BillboardLookAtCamera.h"

#include "Managers/CameraManager.h"
#include "Managers/GameManager.h"
#include "engine/render/Camera.h"

namespace Tovara {

void BillboardLookAtCamera::Update() {
    Engine::Camera* camera = GameManager::Instance->CameraManager().gameCamera;
    if (!camera) return;
    Engine::Transform& transform = GetTransform();
    const glm::vec3 target = camera->GetTransform().Position();
    if (target == turnedTowards && transform.WorldVersion() == turnedVersion) return;
    transform.LookAt(target);
    turnedTowards = target;
    // Read after LookAt, so that a version change caused by the turn itself does not trigger
    // another turn.
    turnedVersion = transform.WorldVersion();
}

}  // namespace Tovara
