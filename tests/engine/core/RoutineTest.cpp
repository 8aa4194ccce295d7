/*
 * Checks how coroutines are resumed by a World: routines tied to a host component, and Async
 * functions that wait on the world's scheduler. Each test makes its own World, starts coroutines
 * that add to an int through a pointer, and moves time only by calling Step, so a number of steps
 * stands for a known number of seconds. The ints belong to the test body and have to outlive the
 * last Step that can resume a coroutine.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/routine/Async.h"

namespace {

struct Host : Engine::Component {};

Engine::Routine CountAfter(int* counter, float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    ++*counter;
}

// Has no end of its own and relies on being dropped. The first count comes before the first wait,
// so starting it already gives 1.
Engine::Routine CountEveryFrame(int* counter) {
    for (;;) {
        ++*counter;
        co_await Engine::NextFrame{};
    }
}

TEST(Routine, AZeroWaitEndsInTheNextFrameNotAtOnce) {
    Engine::World world;
    auto& host = world.CreateObject("host").AddComponent<Host>();
    int count = 0;
    world.GetRoutines().Start(host, CountAfter(&count, 0.0f));
    EXPECT_EQ(count, 0);
    world.Step(1.0f / 60);
    EXPECT_EQ(count, 1);
}

TEST(Routine, AWaitOfHalfASecondEndsOnTheThirtiethFrameAtSixtyFps) {
    Engine::World world;
    auto& host = world.CreateObject("host").AddComponent<Host>();
    int count = 0;
    world.GetRoutines().Start(host, CountAfter(&count, 0.5f));
    int frames = 0;
    while (count == 0) {
        world.Step(1.0f / 60);
        ++frames;
    }
    EXPECT_EQ(frames, 30);
}

TEST(Routine, GameTimeWaitsStretchWithTheTimeScaleAndRealTimeWaitsDoNot) {
    Engine::World world;
    auto& host = world.CreateObject("host").AddComponent<Host>();
    world.GetTime().timeScale = 0.0f;
    int game = 0, real = 0;
    world.GetRoutines().Start(host, CountAfter(&game, 0.1f));
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine frame,
    // while captures would die with the lambda at the end of this statement.
    world.GetRoutines().Start(host, [](int* c) -> Engine::Routine {
        co_await Engine::WaitForSecondsRealtime{0.1f};
        ++*c;
    }(&real));
    for (int i = 0; i < 20; ++i) world.Step(0.05f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
}

TEST(Routine, StopsWhenTheHostIsDeactivatedAndStaysStopped) {
    Engine::World world;
    auto& object = world.CreateObject("host");
    auto& host = object.AddComponent<Host>();
    int count = 0, ticks = 0;
    world.GetRoutines().Start(host, CountAfter(&count, 0.1f));
    world.GetRoutines().Start(host, CountEveryFrame(&ticks));
    object.SetActive(false);
    object.SetActive(true);
    for (int i = 0; i < 10; ++i) world.Step(0.05f);
    EXPECT_EQ(count, 0);
    // The 1 comes from Start itself, which runs the body up to its first wait; no Step adds to it.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(world.GetRoutines().Count(), 0u);
    // An inactive host starts nothing.
    object.SetActive(false);
    EXPECT_FALSE(world.GetRoutines().Start(host, CountEveryFrame(&ticks)));
    EXPECT_EQ(ticks, 1);
}

TEST(Routine, ARoutineCanDeactivateItsOwnHost) {
    Engine::World world;
    auto& object = world.CreateObject("host");
    auto& host = object.AddComponent<Host>();
    int after = 0;
    world.GetRoutines().Start(host, [](Engine::GameObject* o, int* a) -> Engine::Routine {
        co_await Engine::NextFrame{};
        o->SetActive(false);
        ++*a;  // runs on to the next wait, then is dropped
        co_await Engine::NextFrame{};
        ++*a;
    }(&object, &after));
    for (int i = 0; i < 3; ++i) world.Step(0.1f);
    EXPECT_EQ(after, 1);
}

Engine::Async DelayThenCount(Engine::WaitScheduler& waits, Engine::CancelToken token, int ms, int* counter) {
    co_await waits.Delay(ms, token);
    ++*counter;
}

TEST(Wait, DelaysCountRealMillisecondsAndCancelledScopesDropTheirWaits) {
    Engine::World world;
    auto& waits = world.GetWaits();
    const auto day = waits.CreateScope();
    int kept = 0, dropped = 0;
    // A default token is tied to no scope, so the Cancel below leaves this wait alone.
    DelayThenCount(waits, {}, 40, &kept);
    DelayThenCount(waits, waits.Token(day), 40, &dropped);
    world.GetTime().timeScale = 0.0f;  // real time is not scaled
    world.Step(0.02f);
    EXPECT_EQ(kept, 0);
    waits.Cancel(day);
    DelayThenCount(waits, waits.Token(day), 10, &dropped);  // a new token of the same scope lives
    world.Step(0.02f);
    EXPECT_EQ(kept, 1);
    // The 1 is from the 10 ms wait made after Cancel; the 40 ms one was cancelled at 20 ms.
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(waits.Count(), 0u);
}

}  // namespace
