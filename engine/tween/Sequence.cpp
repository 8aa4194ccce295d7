/*
 * Hands every building step to the manager as a slot and generation pair, so the handle itself
 * holds no timeline data. A handle without a manager skips the call, and each method returns a
 * copy of the handle for chaining.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace Engine {

Sequence Sequence::Append(Tween tween) const {
    if (manager) manager->AddTween({slot, generation}, tween, TweenManager::Placement::Append, 0.0);
    return *this;
}

Sequence Sequence::Join(Tween tween) const {
    if (manager) manager->AddTween({slot, generation}, tween, TweenManager::Placement::Join, 0.0);
    return *this;
}

Sequence Sequence::Insert(float atSeconds, Tween tween) const {
    if (manager) manager->AddTween({slot, generation}, tween, TweenManager::Placement::Insert, atSeconds);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (manager) manager->AddInterval({slot, generation}, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(Action callback) const {
    // The 0.0 goes unused here: with the flag true, the manager places the callback at the current
    // end.
    if (manager) manager->AddCallback({slot, generation}, 0.0, true, std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, Action callback) const {
    if (manager) manager->AddCallback({slot, generation}, atSeconds, false, std::move(callback));
    return *this;
}

}  // namespace Engine
