/*
 * Takes one pooled plate from the player's hand to the serving path, or breaks it on the way.
 * ResetBehavior clears the state and arms the tap; the tap starts a move tween, and the tween's
 * completion lands the plate and hands its movement to the spline follower. Breaking or disabling
 * the plate cuts that chain by dropping the tap subscription and killing the tween. The state
 * flags are shared with the trigger, which reads them to decide whether a contact breaks the
 * plate.
 */
#include "Gameplay/Plate/PlateBehavior.h"

#include <algorithm>

#include "Data/IPrefabTemplate.h"
#include "Data/Item.h"
#include "Data/Object/OPrefabInfo.h"
#include "Data/Order.h"
#include "Gameplay/Item/ItemBehavior.h"
#include "Gameplay/Item/PlatePart.h"
#include "Gameplay/Plate/PlateTrigger.h"
#include "Gameplay/Player/PlayerController.h"
#include "Managers/AudioManager.h"
#include "Managers/EventManager.h"
#include "Managers/GameManager.h"
#include "Managers/InputManager.h"
#include "Managers/LevelManager.h"
#include "Managers/PoolManager.h"
#include "Managers/VibrationsManager.h"
#include "Util/CoroutineHelper.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/TweenManager.h"

namespace Tovara {

namespace {
constexpr glm::vec3 kVisualPunch{0.4f, 0.4f, 0.4f};
constexpr float kVisualPunchDuration = 0.3f;
constexpr int kVisualPunchVibrato = 4;
constexpr float kItemPunchShare = 0.4f;  // of the item's in-plate scale
constexpr float kItemPunchDuration = 0.4f;
constexpr int kItemPunchVibrato = 8;
constexpr float kPunchElasticity = 1.0f;

Engine::TweenManager& Tweens(Engine::Component& c) { return c.GetWorld().System<Engine::TweenManager>(); }
}  // namespace

void PlateBehavior::Awake() { Initialize(); }

// Has to run before ResetBehavior and OnCrack can switch the main collider, since both reach it
// through the trigger found here.
void PlateBehavior::Initialize() {
    trigger = GetComponent<PlateTrigger>();
    if (trigger) trigger->Initialize(*this);
}

// Leaves the item pointers alone: PlayerController::GetPlate sets them after this call, so until
// then they still name the previous item.
void PlateBehavior::ResetBehavior(const glm::vec3& startPosition) {
    isCracked = false;
    isPlaced = false;
    isEaten = false;
    isUnwanted = false;
    // Undoes OnCrack, which switches the collider off.
    if (trigger && trigger->MainCollider()) trigger->MainCollider()->SetEnabled(true);
    if (follower) {
        // The follower only ever moves the plate, never turns it.
        follower->follow = false;
        // While the plate is in hand or in flight, only the player and the tween may move it;
        // OnPlace enables the follower again.
        follower->SetEnabled(false);
        follower->applyRotation = false;
        follower->retainLocalRotation = false;
    }
    GetTransform().SetPosition(startPosition);
    if (mainVisualObject) mainVisualObject->SetActive(true);
    HideParts();
    EventManager::OnTap.Subscribe(this, &PlateBehavior::OnThrow);
}

void PlateBehavior::Update() {
    // Rewritten every frame, so a plate already riding changes pace with the tap lockout: 40 units
    // of path take 5 s at 8 and 4 s at 10.
    if (follower) follower->followSpeed = GameManager::Instance->InputManager().Tapped() ? kTappedSpeed : kSpeed;
}

void PlateBehavior::OnThrow() {
    // Dropped first so that each plate answers a single tap; a second one in mid-flight would
    // start another tween and land the plate twice.
    EventManager::OnTap.Unsubscribe(this, &PlateBehavior::OnThrow);
    Engine::SplineComputer* path = GameManager::Instance->LevelManager().CurrentSpline();
    if (!path || path->PointCount() == 0) return;  // no serving path: the plate stays in hand
    GameManager::Instance->AudioManager().Play(AudioManager::ThrowSound);
    Tweens(*this)
        .Move(GetTransform(), path->GetPoint(0).position, moveDuration)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([this] { OnPlace(); });
}

void PlateBehavior::OnPlace() {
    GameManager::Instance->VibrationsManager().Play(Engine::HapticPreset::Medium);
    GameManager::Instance->AudioManager().Play(AudioManager::LandSound);
    // From here on PlateTrigger no longer breaks this plate; instead, an unplaced plate that
    // touches it breaks.
    isPlaced = true;
    if (follower) {
        follower->spline = GameManager::Instance->LevelManager().CurrentSpline();
        // Distance zero matches the first path point, where the flight ended.
        follower->Restart(0.0);
        follower->SetEnabled(true);
    }
    DoPlaceAnimation();
}

void PlateBehavior::DoPlaceAnimation() {
    Engine::TweenManager& tweens = Tweens(*this);
    if (visual) {
        tweens.KillTarget(visual);
        tweens.PunchScale(*visual, kVisualPunch, kVisualPunchDuration, kVisualPunchVibrato, kPunchElasticity)
            .SetEase(Engine::Ease::OutBack);
    }
    if (currentItemBehavior && currentItem) {
        // From the in-plate scale, even when an earlier punch was cut short.
        Engine::Transform& item = currentItemBehavior->GetTransform();
        item.SetLocalScale(currentItem->localScaleInsidePlate);
        tweens.KillTarget(&item);
        // The punch scales with the item: an in-plate scale of 0.5 gives a punch of 0.5 * 0.4 =
        // 0.2.
        tweens.PunchScale(item, currentItem->localScaleInsidePlate * kItemPunchShare, kItemPunchDuration,
                          kItemPunchVibrato, kPunchElasticity)
            .SetEase(Engine::Ease::OutElastic);
    }
}

// The guard makes a repeated contact harmless: without it the player would lower sendCount and
// queue the item twice, and a second repool would be scheduled.
void PlateBehavior::OnCrack() {
    if (isCracked) return;
    isCracked = true;
    // A plate that breaks in the hand must not fly on the next tap.
    EventManager::OnTap.Unsubscribe(this, &PlateBehavior::OnThrow);
    if (trigger && trigger->MainCollider()) trigger->MainCollider()->SetEnabled(false);
    // The item moves to the level's parent and repools on its own timer, so it does not return to
    // the pool under the plate.
    if (currentItemBehavior) currentItemBehavior->OnCrack();
    GameManager::Instance->VibrationsManager().Play(Engine::HapticPreset::Failure);
    GameManager::Instance->AudioManager().Play(AudioManager::CrashSound);
    Tweens(*this).KillTarget(&GetTransform());  // a flight stops where it is
    if (mainVisualObject) mainVisualObject->SetActive(false);
    for (PlatePart* part : parts)
        if (part) part->EnablePhysics();

    // The player either queues the item again or, if nobody wants it, drops it from its counts.
    if (PlayerController* player = GameManager::Instance->LevelManager().CurrentPlayer())
        player->OnPlateCrashed(currentItem);
    CoroutineHelper::DelayedAction(*this, [this] { Repool(); }, kCrackedLifetime);
}

// Each fragment is hidden before it is reset, so its return to the intact pose is not seen.
void PlateBehavior::HideParts() {
    for (PlatePart* part : parts) {
        if (!part) continue;
        part->GetGameObject().SetActive(false);
        part->ResetBehaviour();
    }
}

void PlateBehavior::Repool() {
    if (auto* info = GetComponent<OPrefabInfo>()) GameManager::Instance->PoolManager().RePoolObject(info);
}

void PlateBehavior::OnDisable() {
    EventManager::OnTap.Unsubscribe(this, &PlateBehavior::OnThrow);
    // A flight must not land a plate that went back to the pool.
    Tweens(*this).KillTarget(&GetTransform());
}

// Each call replaces the preview with the next template. With three templates, calls one to three
// show indices 0, 1 and 2; a fourth returns early and leaves the last one standing.
void PlateBehavior::SeeItem() {
    if (id < 0 || id >= static_cast<int>(behs.size()) || !behs[static_cast<std::size_t>(id)]) return;
    Engine::World& world = GetWorld();
    if (current) {
        world.DestroyImmediate(current->GetGameObject());
        current = nullptr;
    }
    Engine::GameObject& instance = behs[static_cast<std::size_t>(id)]->Instantiate(world, &GetTransform());
    // Advanced before the record lookup, so a template without a record does not hold up the next
    // call.
    ++id;
    current = instance.GetComponent<ItemBehavior>();
    const OPrefabInfo* info = instance.GetComponent<OPrefabInfo>();
    if (!info) return;
    // Matched by prefab id, not by index, so the two lists may differ in order; without a match
    // the instance keeps the pose it was created with.
    auto record = std::find_if(items.begin(), items.end(),
                               [&](const Item* it) { return it && it->prefabId == info->prefabID; });
    if (record == items.end()) return;
    Engine::Transform& t = instance.GetTransform();
    t.SetLocalPosition((*record)->localPositionInsidePlate);
    t.SetLocalEulerAngles((*record)->localEulerInsidePlate);
    t.SetLocalScale((*record)->localScaleInsidePlate);
}

}  // namespace Tovara
