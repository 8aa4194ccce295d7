#include "Gameplay/Conveyor/ConveyorBelt.h"

#include "Gameplay/Plate/PlateBehavior.h"
#include "Managers/GameManager.h"
#include "Managers/InputManager.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Tovara {

float ConveyorBelt::ScrollSpeed() const {
    return GameManager::Instance->InputManager().Tapped() ? PlateBehavior::kTappedSpeed : PlateBehavior::kSpeed;
}

void ConveyorBelt::Start() {
    rend = GetComponent<Engine::MeshRenderer>();
    material = rend ? &rend->GetMaterial() : nullptr;
}

void ConveyorBelt::Update() {
    if (!material) return;
    // From the total time, not accumulated: a change of speed jumps to the new speed's offset.
    const float t = static_cast<float>(GetWorld().GetTime().Time());
    material->mainTextureOffset = glm::vec2(0.0f, t * ScrollSpeed());
}

}  // namespace Tovara
