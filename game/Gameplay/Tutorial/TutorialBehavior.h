#pragma once
#include <string>

#include "Interfaces/IUI.h"
#include "engine/core/Component.h"

namespace Engine {
class ClipPlayer;
class Image;
}  // namespace Engine

namespace Tovara {

class TutorialUI;

// One step of the tutorial: an overlay with an animated hint and a continue area.
class TutorialBehavior : public Engine::Component, public IUI {
public:
    TutorialUI* manager = nullptr;
    Engine::ClipPlayer* anim = nullptr;
    std::string animationName;
    Engine::Image* continueImage = nullptr;
    int tapCount = 0;  // taps in play needed before this step is shown

    void Show() override { GetGameObject().SetActive(true); }
    void Hide() override { GetGameObject().SetActive(false); }
};

}  // namespace Tovara
