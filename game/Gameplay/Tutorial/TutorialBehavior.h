#pragma once
#include "Interfaces/IUI.h"
#include "engine/core/Component.h"

namespace Tovara {

// The first-run tutorial. While a step is showing it swallows taps; until it
// is finished every accepted tap is counted.
class TutorialBehavior : public Engine::Component, public IUI {
public:
    bool tutorialActive = false;
    int tapCount = 0;

    void Show() override { GetGameObject().SetActive(true); }
    void Hide() override { GetGameObject().SetActive(false); }
};

}  // namespace Tovara
