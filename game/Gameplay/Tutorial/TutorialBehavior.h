#pragma once
// One step of the tutorial: an overlay with an animated hint and a continue
// area. The continue area takes touches only after the step has been up for
// 1.5 s, so a tap meant for the game does not dismiss it by accident.
#include <string>

#include "Interfaces/IUI.h"
#include "engine/core/Component.h"

namespace Engine {
class ClipPlayer;
class Image;
}  // namespace Engine

namespace Tovara {

class TutorialUI;

class TutorialBehavior : public Engine::Component, public IUI {
public:
    static constexpr float kContinueDelay = 1.5f;  // scaled game seconds

    // Authored.
    TutorialUI* manager = nullptr;
    Engine::ClipPlayer* anim = nullptr;  // plays the hint
    std::string animationName;
    Engine::Image* continueImage = nullptr;  // the area that dismisses the step
    int tapCount = 0;  // total taps in play needed before this step is shown

    void Show() override;
    void Hide() override;
    // The continue area was touched: hide, start play if it has not started,
    // and let the tutorial move on.
    void Continue();
};

}  // namespace Tovara
