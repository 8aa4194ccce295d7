#pragma once
// Handle of one tween, made by TweenManager (Move, Scale, To...).
#include "engine/tween/TweenControl.h"

namespace Engine {

class Tween : public TweenControl<Tween> {
public:
    Tween() = default;  // names no tween; every call does nothing

    // Rounds every component of the value to a whole number.
    Tween SetSnapping(bool snapping = true) const;

private:
    friend class TweenManager;
    friend class Sequence;
    using TweenControl::TweenControl;
};

}  // namespace Engine
