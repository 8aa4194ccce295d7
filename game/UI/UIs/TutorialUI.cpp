/*
 * Runs the tutorial steps in order: OnContinue advances currentIndex and either finishes or starts
 * a coroutine that holds the next step back until enough taps were made. That coroutine gets its
 * token from NewRun, which first cancels the wait of the run before.
 */
#include "UI/UIs/TutorialUI.h"

#include "Gameplay/Tutorial/TutorialBehavior.h"
#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "engine/core/World.h"

namespace Tovara {

void TutorialUI::OnShow() {
    UIBase::OnShow();
    StartTutorials();
}

Engine::CancelToken TutorialUI::NewRun() {
    Engine::WaitScheduler& waits = GetWorld().GetWaits();
    if (!hasScope) {
        runScope = waits.CreateScope();
        hasScope = true;
    } else {
        waits.Cancel(runScope);
    }
    return waits.Token(runScope);
}

void TutorialUI::StartTutorials() {
    // A new run (a level built again before the tutorial was finished) drops
    // the previous run's wait and its step, so no old step comes back later.
    NewRun();
    for (TutorialBehavior* step : tutorialBehaviors)
        if (step) step->Hide();
    tutorialActive = false;
    currentIndex = 0;
    if (!tutorialBehaviors.empty() && tutorialBehaviors[0]) tutorialBehaviors[0]->Show();
}

void TutorialUI::OnContinue() {
    tutorialActive = false;
    currentIndex += 1;
    // With three steps the index becomes 1, 2 and then 3 as they are dismissed, and 3 finishes.
    if (currentIndex >= static_cast<int>(tutorialBehaviors.size())) {
        Finish();
        return;
    }
    WaitForTapsThenShow(currentIndex, NewRun());
}

Engine::Async TutorialUI::WaitForTapsThenShow(int index, Engine::CancelToken token) {
    Engine::WaitScheduler& waits = GetWorld().GetWaits();
    TutorialBehavior* step = tutorialBehaviors[static_cast<std::size_t>(index)];
    // tapCount is a running total: steps asking for 3 and then 5 are two taps apart, and a total
    // already reached shows the step without a wait.
    const int needed = step ? step->tapCount : 0;
    while (tapCount < needed) co_await waits.Delay(1, token);
    if (step) step->Show();
}

void TutorialUI::Finish() {
    GameManager::Instance->LevelManager().SetTutorialPlayed(true);
    OnHide();
}

}  // namespace Tovara
