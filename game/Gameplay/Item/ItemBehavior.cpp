#include "Gameplay/Item/ItemBehavior.h"

#include "Data/Object/OPrefabInfo.h"
#include "Gameplay/Item/ItemPart.h"
#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "Managers/PoolManager.h"
#include "Util/CoroutineHelper.h"
#include "engine/core/Transform.h"

namespace Tovara {

void ItemBehavior::OnCrack() {
    // Loose in the level: it no longer moves with the plate.
    GetTransform().SetParent(GameManager::Instance->LevelManager().levelParent, true);
    for (ItemPart* part : parts)
        if (part) part->EnablePhysics();
    CoroutineHelper::DelayedAction(*this, [this] { Repool(); }, kCrackedLifetime);
}

void ItemBehavior::GetEat(Engine::Transform* parent) {
    if (parent) {
        GetTransform().SetParent(parent, true);
        GetTransform().SetLocalPosition(glm::vec3(0.0f));
    } else {
        // No hand to hold it: it still leaves the plate where it is, so that an
        // empty plate taken off the path never carries it into the pool.
        GetTransform().SetParent(GameManager::Instance->LevelManager().levelParent, true);
    }
    CoroutineHelper::DelayedAction(*this, [this] { Repool(); }, kEatenLifetime);
}

void ItemBehavior::Repool() {
    if (auto* info = GetComponent<OPrefabInfo>()) GameManager::Instance->PoolManager().RePoolObject(info);
}

}  // namespace Tovara
