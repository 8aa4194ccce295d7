#pragma once
// The screen of play: the day banner, the money earned against the day's
// target, the customers still to come and the restart button. It also holds
// the money icon that earned coins fly to. Every number it shows is pushed
// into it by the rest of the game.
#include "UI/UIBase.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace Engine

namespace Tovara {

class InGameUI : public UIBase {
public:
    static constexpr float kBannerFade = 0.5f;        // seconds in, then as many out
    static constexpr float kBannerGrowth = 1.5f;      // scale units per second while fading in
    static constexpr float kCountDuration = 1.0f;     // the money label's count
    static constexpr float kBarDuration = 0.5f;       // the target bar's move
    static constexpr float kRestartCooldown = 6.0f;   // game seconds the restart button rests
    static constexpr const char* kRestName = "Rest";  // the restart button's child that shows the rest

    // Authored.
    Engine::Text* targetDollarText = nullptr;        // earned / target
    Engine::Text* remainingCustomersText = nullptr;  // customers still to come
    Engine::GameObject* topContainer = nullptr;      // switched on when the screen is shown
    Engine::Button* restartButton = nullptr;
    Engine::Slider* targetBar = nullptr;             // earned fraction of the target, 0..1
    Engine::Text* dayFadeText = nullptr;             // the day banner; its first child is the environment label
    Engine::Image* moneyImage = nullptr;             // where earned money flies to

    // Whether the next day banner names the newly reached environment;
    // persisted as "SHOW" / "HIDE", absent reads as "HIDE".
    static bool SHOW_ENVIRONMENT_TEXT_ON_FIRST_START();
    static void SetSHOW_ENVIRONMENT_TEXT_ON_FIRST_START(bool value);

    void Initialize();
    void OnShow() override;

    // Plays the day banner for day `level`.
    void UpdateCurrentDayText(int level);
    void UpdateCurrentLevelText(int level) { UpdateCurrentDayText(level); }
    // Counts the money label from `previousDollar` to `currentDollar` and moves the bar.
    void UpdateTargetDollarText(int targetDollar, int currentDollar, int previousDollar);
    void UpdateRemainingCustomers(int remaining);
    void RestartButton_OnClick();

    // The bar's value for `current` earned of `target`: full once the target
    // is reached, also for a target of 0; never below 0.
    static float TargetFraction(int targetDollar, int currentDollar);

private:
    void ShowRestartRest(Engine::Button& button);
    void PlayEnvironmentLabel(Engine::Text& label);
};

}  // namespace Tovara
