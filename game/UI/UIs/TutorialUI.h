#pragma once
#include <vector>

#include "UI/UIBase.h"

namespace Tovara {

class TutorialBehavior;

// The first-run tutorial: steps shown over the first level. While a step is
// on screen taps do not reach the game; until it is finished every accepted
// tap is counted.
class TutorialUI : public UIBase {
public:
    std::vector<TutorialBehavior*> tutorialBehaviors;
    TutorialBehavior* current = nullptr;
    int currentIndex = 0;
    int tapCount = 0;
    bool tutorialActive = false;
};

}  // namespace Tovara
