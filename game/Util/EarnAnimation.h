#pragma once
// The flight of coin images from a point of the world to a money icon of the
// screen, shown when a customer pays. The coin images are a fixed set on the
// currency bar: an image is free while its object is inactive, and a coin is
// skipped when none is free.
#include <span>

#include "Data/CurrencyType.h"
#include "engine/core/Function.h"

namespace Engine {
class Camera;
class Canvas;
class Image;
class Transform;
class World;
}  // namespace Engine

namespace Tovara {

class EarnAnimation {
public:
    static constexpr int kAmountPerCoin = 6;
    static constexpr float kFlightDuration = 1.0f;  // seconds
    static constexpr float kCoinInterval = 0.05f;   // between the starts of two coins
    static constexpr int kScatter = 50;             // pixels around the start point

    // What a flight takes from the screens.
    struct Coins {
        std::span<Engine::Image* const> floatingImages;  // the pool of coin images
        Engine::Image* currencyIcon = nullptr;  // the bar's icon of the currency: sprite, and target by default
    };

    // Coins for `amount`: one per whole 6, at least one (5 -> 1, 12 -> 2, 100 -> 16).
    static int CoinCount(float amount);

    // Coins fly from the screen point of `spawnAt` to `willGo` (or, when null,
    // to the currency bar's icon of `currencyType`); `onComplete` runs as soon
    // as the flights have been started.
    static void AnimateEarn(Engine::Transform& spawnAt, const Engine::Canvas* canvas, CurrencyType currencyType,
                            float amount, Engine::Image* willGo, Engine::Action onComplete);

    // The flight with its pieces named: `camera` projects `spawnAt`, `canvas`
    // gives the scale factor.
    static void Fly(Engine::World& world, const Engine::Camera* camera, Engine::Transform& spawnAt,
                    const Engine::Canvas* canvas, const Coins& coins, float amount, Engine::Image* willGo,
                    Engine::Action onComplete);

private:
    static void Arrive(Engine::World& world, Engine::Image& image, Engine::Image& target, bool last);
};

}  // namespace Tovara
