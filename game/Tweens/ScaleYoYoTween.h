#pragma once
// A steady pulse of its object's scale between 1 and 1.2 while it is active;
// every activation starts the pulse again from 1.
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace Tovara::Tweens {

class ScaleYoYoTween : public Engine::Component {
public:
    Engine::Ease ease = Engine::DefaultEase;

    void StartTween();

protected:
    void OnEnable() override;
};

}  // namespace Tovara::Tweens
