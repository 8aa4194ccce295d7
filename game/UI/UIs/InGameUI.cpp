/*
 * Puts the numbers and the banner of play on screen and restarts a running day. Callers push
 * values in, and the money label, the bar and the banner then move over time by tweens. The tweens
 * carry the widget they drive as their target, which is what KillTarget finds them by. A restart
 * stops the dishwasher's routine, rests the button and then sends the game through Menu back to
 * InGame.
 */
#include "UI/UIs/InGameUI.h"

#include <algorithm>
#include <glm/vec4.hpp>

#include "Data/Level.h"
#include "Gameplay/Dishwasher/DishwasherBehavior.h"
#include "Managers/DataManager.h"
#include "Managers/EventManager.h"
#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "UI/UIText.h"
#include "Util/Constants.h"
#include "Util/CoroutineHelper.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Tovara {

using Constants::Data;

namespace {

constexpr glm::vec4 kClearWhite{1.0f, 1.0f, 1.0f, 0.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The starting colour is read from the text itself, so callers set it before calling. The lambdas
// hold the text by reference, so it has to outlive the tween.
Engine::Tween FadeTo(Engine::TweenManager& tweens, Engine::Text& text, const glm::vec4& to, float duration) {
    return tweens
        .To([&text] { return text.Color(); }, [&text](glm::vec4 c) { text.SetColor(c); }, to, duration)
        .SetTarget(&text);
}

}  // namespace

bool InGameUI::SHOW_ENVIRONMENT_TEXT_ON_FIRST_START() {
    return GameManager::Instance->DataManager().GetData(Data::ShowEnvironmentTextPref, Data::Hide) == Data::Show;
}

void InGameUI::SetSHOW_ENVIRONMENT_TEXT_ON_FIRST_START(bool value) {
    GameManager::Instance->DataManager().SetData(Data::ShowEnvironmentTextPref, value ? Data::Show : Data::Hide);
}

void InGameUI::Initialize() {
    if (restartButton) restartButton->onClick.AddListener([this] { RestartButton_OnClick(); });
}

void InGameUI::OnShow() {
    UIBase::OnShow();
    if (topContainer) topContainer->SetActive(true);
}

void InGameUI::UpdateCurrentDayText(int level) {
    if (!dayFadeText) return;
    Engine::TweenManager& tweens = GetWorld().System<Engine::TweenManager>();
    UIText::SetWithNumber(*dayFadeText, Constants::Words::DayWord, level);

    Engine::Transform& banner = dayFadeText->GetTransform();
    Engine::Text* label = banner.ChildCount() > 0 ? banner.GetChild(0)->GetGameObject().GetComponent<Engine::Text>() : nullptr;
    if (label) {
        // Cleared for every banner, so that a name from an earlier day does not show again when
        // the flag is off.
        label->SetText("");
        if (SHOW_ENVIRONMENT_TEXT_ON_FIRST_START()) PlayEnvironmentLabel(*label);
    }

    // The growth of the banner rides on the colour tween's OnUpdate, so killing that tween stops
    // both. Two of them alive at once would grow the banner at double speed.
    tweens.KillTarget(dayFadeText);
    tweens.KillTarget(&banner);
    banner.SetLocalScale(glm::vec3(0.0f));
    dayFadeText->SetColor(kClearWhite);
    Engine::Text& text = *dayFadeText;
    Engine::World& world = GetWorld();
    // Growth is scaled by the frame time: 1.5 units per second over the 0.5 second fade in ends
    // near a scale of 0.75 at any frame rate. The fade out leaves the scale alone.
    FadeTo(tweens, text, kWhite, kBannerFade)
        .OnUpdate([&world, &banner] { banner.SetLocalScale(banner.LocalScale() + glm::vec3(kBannerGrowth * world.GetTime().DeltaTime())); })
        .OnComplete([&tweens, &text] { FadeTo(tweens, text, kClearWhite, kBannerFade); });
}

void InGameUI::PlayEnvironmentLabel(Engine::Text& label) {
    const Level* level = GameManager::Instance->LevelManager().currentLevel;
    // The caller has already emptied the label, so without a level it simply stays blank.
    if (!level) return;
    Engine::TweenManager& tweens = GetWorld().System<Engine::TweenManager>();
    tweens.KillTarget(&label);
    const glm::vec4 color = level->environmentColor;
    // Keeps the level's own red, green and blue and drops only the alpha, so the fade changes
    // opacity and not the tint. The callback below copies it, because it runs after this method
    // has returned.
    const glm::vec4 clear{color.r, color.g, color.b, 0.0f};
    label.SetColor(clear);
    FadeTo(tweens, label, color, kBannerFade).OnComplete([&tweens, &label, clear] {
        FadeTo(tweens, label, clear, kBannerFade);
    });
    label.SetText(level->environmentName);
}

float InGameUI::TargetFraction(int targetDollar, int currentDollar) {
    // Keeps a target of 0 away from the division and gives a full bar for anything earned beyond
    // the target. 450 of 1500 passes on and gives 0.3; a negative amount against a positive target
    // is clamped to 0.
    if (targetDollar <= currentDollar) return 1.0f;
    return std::clamp(static_cast<float>(currentDollar) / static_cast<float>(targetDollar), 0.0f, 1.0f);
}

void InGameUI::UpdateTargetDollarText(int targetDollar, int currentDollar, int previousDollar) {
    Engine::TweenManager& tweens = GetWorld().System<Engine::TweenManager>();
    if (targetDollarText) {
        Engine::Text& text = *targetDollarText;
        // Shows the old amount at once, so the label is right even before the count takes its
        // first step.
        UIText::SetAmountOfTarget(text, previousDollar, targetDollar);
        tweens
            .Value(previousDollar, currentDollar, kCountDuration,
                   [&text, targetDollar](int shown) { UIText::SetAmountOfTarget(text, shown, targetDollar); })
            .SetTarget(&text);
    }
    // The bar does not use previousDollar: its tween starts from the value the slider has now.
    if (targetBar) {
        Engine::Slider& bar = *targetBar;
        tweens
            .To([&bar] { return bar.Value(); }, [&bar](float v) { bar.SetValue(v); },
                TargetFraction(targetDollar, currentDollar), kBarDuration)
            .SetTarget(&bar);
    }
}

void InGameUI::UpdateRemainingCustomers(int remaining) {
    if (remainingCustomersText) UIText::SetWithNumber(*remainingCustomersText, {}, remaining);
}

void InGameUI::ShowRestartRest(Engine::Button& button) {
    // A dark sector over the button that winds back over the rest, like a
    // clock hand: the button is live again when it is gone.
    Engine::Transform* child = button.GetTransform().Find(kRestName);
    // Without a child of that name that carries an Image, the button still rests; only the picture
    // of the rest is left out.
    Engine::Image* rest = child ? child->GetGameObject().GetComponent<Engine::Image>() : nullptr;
    if (!rest) return;
    Engine::Image& sector = *rest;
    Engine::TweenManager& tweens = GetWorld().System<Engine::TweenManager>();
    tweens.KillTarget(&sector);
    sector.SetFillAmount(1.0f);
    // Linear easing keeps the fill equal to the share of the rest still to go: half after 3 of the
    // 6 seconds.
    tweens.To([&sector] { return sector.FillAmount(); }, [&sector](float f) { sector.SetFillAmount(f); }, 0.0f,
              kRestartCooldown)
        .SetEase(Engine::Ease::Linear)
        .SetTarget(&sector);
}

void InGameUI::RestartButton_OnClick() {
    // Only a running day can be restarted: once it has ended, its result
    // stands and its result screen is on the way.
    if (GameManager::Instance->CurrentState() != GameState::InGame) return;
    // The hook routine belongs to the day being given up, so it is stopped before the state events
    // go out. Clearing the handle keeps it from naming a stopped routine.
    if (auto* dishwasher = GetWorld().FindObjectOfType<DishwasherBehavior>()) {
        if (dishwasher->_hookRoutine) GetWorld().GetRoutines().Stop(dishwasher->_hookRoutine);
        dishwasher->_hookRoutine = {};
    }
    if (restartButton) {
        Engine::Button& button = *restartButton;
        button.SetInteractable(false);
        // The wait is hosted by GameManager and not by this screen. The button is held by
        // reference and must still exist when the rest is over.
        CoroutineHelper::DelayedAction(*GameManager::Instance, [&button] { button.SetInteractable(true); },
                                       kRestartCooldown);
        ShowRestartRest(button);
    }
    // Going through Menu before InGame makes this a restart: listeners are told that the day was
    // left and then entered again.
    EventManager::OnGameStateChanged.Raise(GameState::Menu);
    if (EventManager::OnGameStateChanged.Count() > 0) EventManager::OnGameStateChanged.Raise(GameState::InGame);
}

}  // namespace Tovara
