#pragma once
// The desktop frame loop: window events become pointer input (or go to the
// inspector), a frame is stepped with the real frame time, the inspector is
// drawn over it and the frame is shown, held to the World's target frame
// rate. While the window is in the background or minimised the World is
// not stepped and the sound holds. Closing the window asks the application
// to quit.
//
// Screenshot mode (options.screenshotFrames > 0): that many frames at the
// fixed frame time, as fast as they go, and the last one written as a PNG.
// The same World and inputs give the same file.
//
// Run drives the loop itself; a host that calls back once per frame (a
// browser's animation frame) calls Tick instead, with options.hostPaced set
// so that the loop never waits: the host sets the pace.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Function.h"
#include "platform/sdl/FramePacer.h"

union SDL_Event;

namespace Engine {

class DesktopPlatform;
class World;

class DesktopLoop {
public:
    // Called before each step with the World; returning false ends the run.
    using FrameCallback = Function<bool(World&)>;

    DesktopLoop(DesktopPlatform& platform, World& world);

    // Runs until the application quits, the window is closed or the callback
    // says stop. Returns the process exit code: 0, or 1 if a screenshot
    // could not be written.
    int Run(FrameCallback beforeStep = nullptr);
    // One frame of Run: false when the run has ended, and ExitCode() then
    // tells how.
    bool Tick(FrameCallback& beforeStep);
    int ExitCode() const { return exitCode; }
    // Whether F5 was pressed since the last call (the app reloads its content).
    bool TakeReloadRequest() { return std::exchange(reloadRequested, false); }

    // One pass of the loop with the given frame time: events, then (unless
    // paused) the callback, the step, the inspector and the swap. False when
    // the run should end.
    bool RunFrame(float dt, FrameCallback* beforeStep = nullptr);
    // Reads the frame just drawn (before it is shown) and writes it as a PNG.
    bool WriteScreenshot(const std::string& path);

    void HandleEvent(const SDL_Event& event);
    bool Paused() const { return focusLost || minimised; }
    std::int64_t FramesShown() const { return framesShown; }

private:
    bool TickScreenshot(FrameCallback& beforeStep);
    void PumpEvents();
    void SetPaused(bool focus, bool minimise);

    DesktopPlatform& platform;
    World& world;
    FramePacer pacer;
    bool focusLost = false;
    bool minimised = false;
    bool ended = false;
    bool firstFrame = true;
    bool held = false;  // the last call held the game still (options.holdSteps)
    int screenshotFrame = 0;
    int exitCode = 0;
    bool reloadRequested = false;  // F5 since the app last asked
    std::int64_t framesShown = 0;
};

}  // namespace Engine
