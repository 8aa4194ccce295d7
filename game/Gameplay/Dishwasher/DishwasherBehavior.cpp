#include "Gameplay/Dishwasher/DishwasherBehavior.h"

#include <algorithm>

#include "Data/Object/OPrefabInfo.h"
#include "Data/Upgrades/DishwasherUpgrade.h"
#include "Gameplay/Item/ItemBehavior.h"
#include "Gameplay/Plate/PlateBehavior.h"
#include "Managers/GameManager.h"
#include "Managers/PoolManager.h"
#include "Managers/UpgradeManager.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenManager.h"

namespace Tovara {

namespace {
// Room for a full stack; the hook never holds more than its step's total.
constexpr std::size_t kStackCapacity = 32;
}  // namespace

const DishwasherUpgrade* DishwasherBehavior::CurrentStep() {
    return GameManager::Instance->UpgradeManager().CurrentDishwasherUpgrade();
}

void DishwasherBehavior::Awake() {
    _plates.reserve(kStackCapacity);
    // The dishes hang from the hook as its children.
    Engine::Transform& stack = hookPart ? *hookPart : GetTransform();
    stack.ReserveChildren(stack.Children().size() + kStackCapacity);
}

void DishwasherBehavior::Restart() {
    // The dishes of the previous level went back to the pool with it.
    _plates.clear();
    _hookImmediate = false;
    _plateIncoming = false;
    _inCooldown = true;
    _hookDown = false;
    Engine::World& world = GetWorld();
    world.GetRoutines().Stop(_hookRoutine);
    _hookRoutine = world.GetRoutines().Start(*this, HookAccordingToUpgrade());
    if (hookPart) {
        world.System<Engine::TweenManager>().KillTarget(hookPart);
        hookPart->SetLocalPosition(_standLocalPos);
    }
}

Engine::Routine DishwasherBehavior::HookAccordingToUpgrade() {
    co_await Engine::WaitUntil{[] { return GameManager::Instance->CurrentState() == GameState::InGame; }};
    for (;;) {
        // Cooldown.
        _hookImmediate = false;
        _plateIncoming = false;
        _inCooldown = true;
        // Without a dishwasher step there is nothing to time the cycle by; the hook stays at rest.
        co_await Engine::WaitUntil{[] { return CurrentStep() != nullptr; }};
        co_await Engine::WaitForSecondsRealtime{CurrentStep()->takePlateInTime};

        // Ready: an empty plate announced from now on lowers the hook.
        _inCooldown = false;
        co_await Engine::WaitUntil{[this] { return _plateIncoming; }};
        _hookDown = true;
        MoveHook(_hookLocalPos, false);

        // Collecting, until the stack is full or a plate with its item forces the hook back.
        for (;;) {
            const DishwasherUpgrade* step = CurrentStep();
            const std::size_t total = step ? static_cast<std::size_t>(std::max(step->takePlateTotal, 1)) : 1;
            if (_plates.size() >= total) {
                Hook();
                break;
            }
            if (_hookImmediate) break;
            co_await Engine::NextFrame{};
        }
    }
}

void DishwasherBehavior::MoveHook(const glm::vec3& localPosition, bool emptyOnArrival) {
    if (!hookPart) {
        if (emptyOnArrival) ReturnDishes();
        return;
    }
    Engine::Tween move = GetWorld()
                             .System<Engine::TweenManager>()
                             .LocalMove(*hookPart, localPosition, kHookDuration)
                             .SetEase(Engine::Ease::OutBounce);
    if (emptyOnArrival) move.OnComplete([this] { ReturnDishes(); });
}

void DishwasherBehavior::Hook() {
    _hookDown = false;
    MoveHook(_standLocalPos, true);
}

void DishwasherBehavior::ReturnDishes() {
    PoolManager& pool = GameManager::Instance->PoolManager();
    for (Engine::Transform* dish : _plates) {
        if (!dish || dish->GetGameObject().IsDestroyed() || !dish->GetGameObject().ActiveSelf()) continue;
        if (auto* info = dish->GetGameObject().GetComponent<OPrefabInfo>()) pool.RePoolObject(info);
    }
    _plates.clear();
}

void DishwasherBehavior::HookImmediate() {
    // Only a hook that is down can be sent back: once it is on its way back
    // (its dishes still hanging on it until it arrives) or at rest, a full
    // plate changes nothing, and above all must not mark the coming cycle as
    // forced back, which would leave the hook down through its cooldown.
    if (_plates.empty() || !_hookDown) return;
    _hookImmediate = true;
    Hook();
}

void DishwasherBehavior::OnTriggerEnter(Engine::Collider& other) {
    PlateBehavior* plate = other.GetGameObject().GetComponentInParent<PlateBehavior>();
    if (!plate || !(plate->IsEaten() || plate->IsUnwanted())) return;  // a plate with its item passes
    if (plate->IsCracked()) return;  // a fragment of a broken plate is no dish to collect

    OPrefabInfo* dish = GameManager::Instance->PoolManager().GetFromPool(DirtyDishPrefabID);
    if (plate->IsUnwanted())
        if (ItemBehavior* food = plate->CurrentItemBehavior()) food->Repool();
    plate->Repool();
    if (!dish) return;
    const glm::vec3 local = _plates.empty()
                                ? (firstPoint ? firstPoint->LocalPosition() : glm::vec3(0.0f))
                                : _plates.back()->LocalPosition() + glm::vec3(0.0f, kDishSpacing, 0.0f);
    Engine::Transform& dishTransform = dish->GetTransform();
    _plates.push_back(&dishTransform);
    dishTransform.SetParent(hookPart ? hookPart : &GetTransform(), true);
    dishTransform.SetLocalPosition(local);
}

void DishwasherBehavior::OnDisable() {
    // The level is cleared: its dishes went back to the pool, and a hook move
    // still under way must not return them a second time later.
    if (hookPart) GetWorld().System<Engine::TweenManager>().KillTarget(hookPart);
    _plates.clear();
    _hookDown = false;
}

}  // namespace Tovara
