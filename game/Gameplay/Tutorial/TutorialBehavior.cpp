/*
 * Runs one tutorial step: Show registers it with the manager, activates its object and starts the
 * hint, and Continue closes it and hands control back to the manager.
 */
#include "Gameplay/Tutorial/TutorialBehavior.h"

#include "Managers/EventManager.h"
#include "Managers/GameManager.h"
#include "UI/UIs/TutorialUI.h"
#include "Util/CoroutineHelper.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/ui/Image.h"

namespace Tovara {

void TutorialBehavior::Show() {
    if (manager) {
        manager->tutorialActive = true;
        manager->current = this;
    }
    GetGameObject().SetActive(true);
    if (continueImage) {
        Engine::Image& area = *continueImage;
        // Untouchable again each time the step comes up, then touchable after the delay.
        area.raycastTarget = false;
        CoroutineHelper::DelayedAction(*this, [&area] { area.raycastTarget = true; }, kContinueDelay);
    }
    if (anim) anim->Play(animationName);
}

void TutorialBehavior::Hide() { GetGameObject().SetActive(false); }

void TutorialBehavior::Continue() {
    Hide();
    // A step dismissed during play raises nothing, so listeners do not get InGame a second time.
    if (GameManager::Instance->CurrentState() != GameState::InGame && EventManager::OnGameStateChanged.Count() > 0)
        EventManager::OnGameStateChanged.Raise(GameState::InGame);
    // Comes last, so the step is already hidden and the state raised when the manager moves on.
    if (manager) manager->OnContinue();
}

}  // namespace Tovara
