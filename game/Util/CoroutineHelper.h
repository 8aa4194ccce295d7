#pragma once
#include "engine/core/Component.h"
#include "engine/core/Function.h"
#include "engine/routine/RoutineHandle.h"

namespace Tovara {

class CoroutineHelper {
public:
    // Runs `action` once, `delay` seconds from now (real time when `realtime`,
    // else game time). The wait is a routine hosted by `holdLive`: if its
    // object is deactivated or destroyed first, the action never runs. Even a
    // delay of zero runs the action in a later frame, never during the call.
    static Engine::RoutineHandle DelayedAction(Engine::Component& holdLive, Engine::Action action, float delay,
                                               bool realtime = false);
};

}  // namespace Tovara
