/*
 * Runs an action after a delay by starting a small coroutine on the routines of the host's world.
 */
#include "Util/CoroutineHelper.h"

#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace Tovara {

namespace {
// The parameters are taken by value so they live in the coroutine's frame across the wait; a
// reference could dangle by then.
Engine::Routine WaitThenRun(Engine::Action action, float delay, bool realtime) {
    if (realtime) co_await Engine::WaitForSecondsRealtime{delay};
    else co_await Engine::WaitForSeconds{delay};
    if (action) action();
}
}  // namespace

Engine::RoutineHandle CoroutineHelper::DelayedAction(Engine::Component& holdLive, Engine::Action action, float delay,
                                                     bool realtime) {
    return holdLive.GetWorld().GetRoutines().Start(holdLive, WaitThenRun(std::move(action), delay, realtime));
}

}  // namespace Tovara
