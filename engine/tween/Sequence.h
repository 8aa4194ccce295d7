#pragma once
// Handle of a sequence: tweens and callbacks laid out on one timeline and
// played as a single tween (delay, loops, ease of the playhead, completion).
// Build it before it first plays; additions to a playing sequence are ignored.
// A tween placed in a sequence leaves the manager's own list and is played by
// the sequence only. Endless loops of a nested tween count as one loop.
#include "engine/core/Function.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenControl.h"

namespace Engine {

class Sequence : public TweenControl<Sequence> {
public:
    Sequence() = default;

    // At the current end of the timeline.
    Sequence Append(Tween tween) const;
    // At the same time as the tween appended or inserted last.
    Sequence Join(Tween tween) const;
    Sequence Insert(float atSeconds, Tween tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(Action callback) const;
    Sequence InsertCallback(float atSeconds, Action callback) const;

private:
    friend class TweenManager;
    using TweenControl::TweenControl;
};

}  // namespace Engine
