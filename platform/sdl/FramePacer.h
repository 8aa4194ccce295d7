#pragma once
// Measures real frame times and holds the loop to a frame rate: each frame
// is due a fixed interval after the one before, so sleeping in whole
// milliseconds does not make the rate drift. A long stall (a breakpoint, a
// dragged window) is reported as at most kMaxFrameTime.
#include <cstdint>

namespace Engine {

class FramePacer {
public:
    static constexpr float kMaxFrameTime = 0.25f;

    FramePacer();
    // Seconds since the previous call (the first call gives 0).
    float Tick();
    // Sleeps until the next frame is due at `framesPerSecond`; returns at
    // once when uncapped (<= 0) or already late.
    void WaitForNext(int framesPerSecond);
    // Forgets the time spent away (after a pause), so the next Tick is short.
    void Reset();

    static double Now();

private:
    double last = -1.0;
    double due = 0.0;
};

}  // namespace Engine
