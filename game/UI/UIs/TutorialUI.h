#pragma once
// The first-run tutorial: steps shown over the first level until it has been
// finished once. Each step after the first waits until the player has made a
// given total of taps in play; while a step is on screen taps do not reach
// the game. Finishing stores "TutorialPlayed" = "YES".
#include <cstdint>
#include <vector>

#include "UI/UIBase.h"
#include "engine/routine/Async.h"
#include "engine/routine/CancelToken.h"

namespace Tovara {

class TutorialBehavior;

class TutorialUI : public UIBase {
public:
    // Authored: the steps, in order.
    std::vector<TutorialBehavior*> tutorialBehaviors;
    TutorialBehavior* current = nullptr;  // the step shown last
    int currentIndex = 0;
    int tapCount = 0;             // taps accepted in play while no step was up; never reset
    bool tutorialActive = false;  // a step is on screen

    // Activates the screen and starts over from the first step.
    void OnShow() override;
    void StartTutorials();
    // Moves on after a step was dismissed: finishes after the last one, else
    // waits for the next step's tap total and shows it.
    void OnContinue();
    // Marks the tutorial as played and hides it.
    void Finish();

private:
    Engine::Async WaitForTapsThenShow(int index, Engine::CancelToken token);
    Engine::CancelToken NewRun();

    std::uint32_t runScope = 0;
    bool hasScope = false;
};

}  // namespace Tovara
