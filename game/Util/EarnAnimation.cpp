/*
 * Shows a payment as coin images flying to an icon. AnimateEarn gathers the camera, the image pool
 * and the currency icon from the running game, Fly launches the coins, and Arrive handles each
 * landing. The active flag of a pooled image is the only record here of its being in use: Fly sets
 * it at launch and Arrive clears it, so an image stays taken through its delay and its flight.
 * Without a camera or a target no coin flies, but the completion action still runs.
 */
#include "Util/EarnAnimation.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Managers/AudioManager.h"
#include "Managers/CameraManager.h"
#include "Managers/GameManager.h"
#include "Managers/UIManager.h"
#include "UI/UIs/EconomyUI.h"
#include "Managers/VibrationsManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/services/HapticPreset.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tovara {

namespace {

constexpr glm::vec3 kArrivalPunch{0.75f};
constexpr float kArrivalPunchDuration = 0.4f;
constexpr int kArrivalPunchVibrato = 4;
const std::string kEarnSound = "MoneyEarn";

Engine::Image* FirstFree(std::span<Engine::Image* const> images) {
    for (Engine::Image* image : images)
        if (image && !image->GetGameObject().ActiveSelf()) return image;
    return nullptr;
}

}  // namespace

int EarnAnimation::CoinCount(float amount) {
    // Negated so that NaN, which fails every comparison, also gives one coin.
    if (!(amount > 0.0f)) return 1;
    // Capped while still a double, because casting a value beyond the int range is undefined. 17.9
    // becomes 17 and so gives 2 coins.
    const double whole = std::min(std::trunc(static_cast<double>(amount)), static_cast<double>(INT_MAX));
    return std::max(1, static_cast<int>(whole) / kAmountPerCoin);
}

void EarnAnimation::AnimateEarn(Engine::Transform& spawnAt, const Engine::Canvas* canvas, CurrencyType currencyType,
                                float amount, Engine::Image* willGo, Engine::Action onComplete) {
    Engine::World& world = spawnAt.GetGameObject().GetWorld();
    const Engine::Camera* camera = GameManager::Instance ? GameManager::Instance->CameraManager().gameCamera : nullptr;
    Coins coins;
    if (const EconomyUI* bar = GameManager::Instance ? GameManager::Instance->UIManager().economyUI : nullptr) {
        // Only a view of the bar's images: Fly reads it before returning and no tween keeps it.
        coins.floatingImages = bar->floatingImages;
        const auto icon = bar->CurrencyTypesImages.find(currencyType);
        if (icon != bar->CurrencyTypesImages.end()) coins.currencyIcon = icon->second;
    }
    Fly(world, camera, spawnAt, canvas, coins, amount, willGo, std::move(onComplete));
}

void EarnAnimation::Fly(Engine::World& world, const Engine::Camera* camera, Engine::Transform& spawnAt,
                        const Engine::Canvas* canvas, const Coins& coins, float amount, Engine::Image* willGo,
                        Engine::Action onComplete) {
    Engine::Image* target = willGo ? willGo : coins.currencyIcon;
    if (target && camera) {
        const glm::vec3 p = camera->WorldToScreenPoint(spawnAt.Position());
        const Engine::Screen& screen = world.GetScreen();
        const float w = static_cast<float>(screen.width);
        const float h = static_cast<float>(screen.height);
        // A missing canvas or a scale that is not positive counts as 1, which keeps the division
        // below defined.
        const float scale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
        const std::string& sprite = coins.currencyIcon ? coins.currencyIcon->sprite : target->sprite;
        const glm::vec2 size = target->GetRectTransform().sizeDelta;
        Engine::Random& random = world.GetRandom();
        Engine::TweenManager& tweens = world.System<Engine::TweenManager>();

        const int count = CoinCount(amount);
        for (int i = 0; i < count; ++i) {
            Engine::Image* image = FirstFree(coins.floatingImages);
            // Nothing frees an image during this loop: every further coin
            // would be skipped as well.
            if (!image) break;
            image->GetRectTransform().sizeDelta = size;
            image->sprite = sprite;
            // Has to come before the search that sets last, or this image would still count as
            // free there.
            image->GetGameObject().SetActive(true);
            const int rx = random.Range(-kScatter, kScatter);
            const int ry = random.Range(-kScatter, kScatter);
            // Measured from the screen centre, with the scatter added in screen pixels before
            // dividing by the scale: at width 1080, p.x 800, rx 10 and scale 2, x is (800 - 540 +
            // 10) / 2 = 135.
            image->GetRectTransform().SetAnchoredPosition(
                {(p.x - w * 0.5f + static_cast<float>(rx)) / scale, (p.y - h * 0.5f + static_cast<float>(ry)) / scale});
            // The last coin that flies plays the sound, also when the images
            // run out before every coin could fly.
            const bool last = i == count - 1 || !FirstFree(coins.floatingImages);
            // Delays grow with i: coin 3 sets off after 0.15 s and lands at 1.15 s, so the coin
            // marked last is also due last.
            tweens.Move(image->GetTransform(), target->GetTransform().Position(), kFlightDuration)
                .SetDelay(static_cast<float>(i) * kCoinInterval)
                .OnComplete([&world, image, target, last] { Arrive(world, *image, *target, last); });
        }
    }
    if (onComplete) onComplete();
}

void EarnAnimation::Arrive(Engine::World& world, Engine::Image& image, Engine::Image& target, bool last) {
    GameManager* game = GameManager::Instance;
    if (game) game->VibrationsManager().Play(Engine::HapticPreset::Heavy);
    Engine::TweenManager& tweens = world.System<Engine::TweenManager>();
    Engine::Transform& icon = target.GetTransform();
    // Coins land 0.05 s apart while a punch lasts 0.4 s, so an earlier punch may still be running.
    // It is ended and the scale put back to 1 first; otherwise the new punch would start from a
    // stretched icon.
    tweens.KillTarget(&icon);
    icon.SetLocalScale(glm::vec3(1.0f));
    tweens.PunchScale(icon, kArrivalPunch, kArrivalPunchDuration, kArrivalPunchVibrato, 1.0f);
    image.GetGameObject().SetActive(false);
    if (last && game) game->AudioManager().Play(kEarnSound);
}

}  // namespace Tovara
