/*
 * Each frame turns the object to face the game camera's current position, and leaves it alone
 * without a camera.
 */
#include "Managers/BillboardLookAtCamera.h"

#include "Managers/CameraManager.h"
#include "Managers/GameManager.h"
#include "engine/render/Camera.h"

namespace Tovara {

void BillboardLookAtCamera::Update() {
    Engine::Camera* camera = GameManager::Instance->CameraManager().gameCamera;
    if (camera) GetTransform().LookAt(camera->GetTransform().Position());
}

}  // namespace Tovara
