#include "Gameplay/Player/PlayerStamina.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "Data/Object/OPrefabInfo.h"
#include "Data/Upgrades/StaminaUpgrade.h"
#include "Gameplay/Player/PlayerController.h"
#include "Managers/AudioManager.h"
#include "Managers/CameraManager.h"
#include "Managers/DynamicText.h"
#include "Managers/EventManager.h"
#include "Managers/GameManager.h"
#include "Managers/PoolManager.h"
#include "Managers/UpgradeManager.h"
#include "Util/CoroutineHelper.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace Tovara {

namespace {
constexpr float kRealFillDuration = 0.5f;
constexpr float kReduceFillDuration = 1.0f;
constexpr float kReduceFillDelay = 0.25f;
// The trailing bar restarts from the real bar when it lags more than a fifth below it.
constexpr float kTrailingLag = 1.25f;
constexpr float kFillFollowRate = 4.0f;

constexpr const char* kWarningText = "LOW STAMINA";
constexpr glm::vec4 kWarningColor{1.0f, 0.0f, 0.0f, 1.0f};  // opaque red
constexpr float kWarningHeight = 3.0f;                      // above the player
constexpr float kWarningFontSize = 6.0f;

const StaminaUpgrade* CurrentStep() { return GameManager::Instance->UpgradeManager().CurrentStaminaUpgrade(); }
float MaxOf(const StaminaUpgrade* step) { return step ? static_cast<float>(step->maxStamina) : 0.0f; }
float RegenOf(const StaminaUpgrade* step) { return step ? step->regenSpeed : 0.0f; }
}  // namespace

float PlayerStamina::MaxStamina() const { return MaxOf(CurrentStep()); }
float PlayerStamina::RegenSpeed() const { return RegenOf(CurrentStep()); }

void PlayerStamina::Initialize(PlayerController& controller) {
    _controller = &controller;
    EventManager::OnTap.Subscribe(this, &PlayerStamina::OnSpend);
}

void PlayerStamina::ResetBehaviour() { current = MaxStamina(); }

void PlayerStamina::OnSpend() {
    // Charged only when another throw is possible after this one: the throw
    // that empties a pass and the one that reaches maxSend are free.
    if (!_controller || !_controller->CanThrow()) return;
    const float max = MaxStamina();
    const float fill = max > 0.0f ? (current - reduceStaminaOnThrow) / max : 0.0f;
    AnimateSpend(fill);
    current -= reduceStaminaOnThrow;
}

void PlayerStamina::AnimateSpend(float fill) {
    if (!realIndicator || !reduceIndicator) return;
    updatingRealIndicator = true;
    updatingReduceIndicator = true;
    Engine::TweenManager& tweens = GetWorld().System<Engine::TweenManager>();
    if (reduceIndicator->FillAmount() < realIndicator->FillAmount() / kTrailingLag) {
        tweens.KillTarget(reduceIndicator);
        reduceIndicator->SetFillAmount(realIndicator->FillAmount());
    }
    Engine::Image* real = realIndicator;
    Engine::Image* reduce = reduceIndicator;
    tweens.To([real] { return real->FillAmount(); }, [real](float f) { real->SetFillAmount(f); }, fill,
              kRealFillDuration)
        .SetTarget(real)
        .OnComplete([this] { updatingRealIndicator = false; });
    tweens.To([reduce] { return reduce->FillAmount(); }, [reduce](float f) { reduce->SetFillAmount(f); }, fill,
              kReduceFillDuration)
        .SetDelay(kReduceFillDelay)
        .SetTarget(reduce)
        .OnComplete([this] { updatingReduceIndicator = false; });
}

void PlayerStamina::Update() {
    const StaminaUpgrade* step = CurrentStep();  // reading the saved level costs more than the rest
    const float max = std::max(MaxOf(step), 0.0f);
    const float dt = GetWorld().GetTime().DeltaTime();
    current = std::clamp(current + RegenOf(step) * dt, 0.0f, max);
    if (realIndicator && !updatingRealIndicator) {
        const float target = max > 0.0f ? current / max : 0.0f;
        const float f = realIndicator->FillAmount();
        realIndicator->SetFillAmount(f + (target - f) * std::clamp(kFillFollowRate * dt, 0.0f, 1.0f));
    }
    if (reduceIndicator) reduceIndicator->SetEnabled(updatingReduceIndicator);
}

void PlayerStamina::OnDisable() {
    // The routine that re-arms the warning stops with this object; re-arm now
    // so that the next day can warn again.
    _instantiatedLowStamina = false;
}

void PlayerStamina::Warn() {
    if (_instantiatedLowStamina) return;
    _instantiatedLowStamina = true;
    ++warnings;
    ShowWarningText();
    GameManager::Instance->AudioManager().Play(AudioManager::LowStaminaSound);
    const Engine::RoutineHandle rearm =
        CoroutineHelper::DelayedAction(*this, [this] { _instantiatedLowStamina = false; }, kWarningCooldown);
    // An inactive host runs no routine; then nothing would ever re-arm the warning.
    if (!rearm) _instantiatedLowStamina = false;
}

void PlayerStamina::ShowWarningText() {
    PoolManager& pool = GameManager::Instance->PoolManager();
    if (!pool.HasTemplate(DynamicText::PrefabID)) return;  // no floating text in this content
    OPrefabInfo* copy = pool.GetFromPool(DynamicText::PrefabID);
    DynamicText* text = copy->GetComponent<DynamicText>();
    if (!text) {
        pool.RePoolObject(copy);
        return;
    }
    // Turned to be read from the game camera: its forward axis along the line
    // from the camera through the text (a text reads looking along its forward).
    const glm::vec3 start = GetTransform().Position() + glm::vec3(0.0f, kWarningHeight, 0.0f);
    glm::vec3 lookAt{0.0f};  // no camera: the rotation is left as it is
    if (Engine::Camera* camera = GameManager::Instance->CameraManager().gameCamera) {
        const glm::vec3 away = start - camera->GetTransform().Position();
        if (glm::dot(away, away) > 1e-8f) lookAt = start + away;
    }
    text->Play(kWarningText, kWarningColor, start, lookAt, kWarningFontSize);
}

}  // namespace Tovara
