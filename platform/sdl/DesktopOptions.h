#pragma once
// How the desktop window is opened and run.
#include <string>

namespace Engine {

struct DesktopOptions {
    std::string title = "Tovara";
    int width = 540;   // window size in points; portrait 9:16
    int height = 960;
    bool resizable = true;
    // Opened hidden, to be shown with DesktopPlatform::ShowWindow once the
    // game knows it can run (a start that fails shows no window at all).
    bool hidden = false;
    int multisamples = 4;  // 0: no multisampling; falls back to none where unavailable
    bool multisampleInSoftware = false;  // multisample on a software rasteriser too (it doubles the frame's cost)
    bool vsync = true;
    bool sound = true;     // false: no sound device is opened (the game still keeps sound state)
    bool gles = false;     // an OpenGL ES 3.0 context, as a browser build would have
    // Screenshot mode: render this many frames at fixedFrameTime, write the
    // last one to screenshotPath as a PNG, then stop.
    std::string screenshotPath;
    int screenshotFrames = 0;
    float fixedFrameTime = 1.0f / 60.0f;
    // The host calls the loop once per frame at its own pace (a browser's
    // animation frame): the loop neither sleeps nor waits for the frame rate.
    bool hostPaced = false;
    // While this returns true the loop holds the game still: no events, no
    // step and no drawing (the last frame stays on screen), and the time held
    // is not game time. A browser sets it while the last save is being made
    // lasting, so that the game never goes on past a save it could lose.
    bool (*holdSteps)() = nullptr;
};

}  // namespace Engine
