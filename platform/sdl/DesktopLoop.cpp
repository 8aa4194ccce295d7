/*
 * Carries the World from frame to frame until a quit, a refusing callback or the last screenshot
 * frame. Run repeats Tick, which takes either the screenshot path or the paced one; on the paced
 * one RunFrame handles events, steps and draws, and Tick then swaps the buffers. Events come
 * before the step, so a pause or a quit takes effect in the same pass.
 */
#include "platform/sdl/DesktopLoop.h"

#include <SDL.h>

#include <cstdio>
#include <utility>

#include "engine/core/World.h"
#include "platform/gl/GlScreenshot.h"
#include "platform/sdl/DesktopPlatform.h"

namespace Engine {

DesktopLoop::DesktopLoop(DesktopPlatform& desktop, World& gameWorld) : platform(desktop), world(gameWorld) {
    pacer.Reset();
}

// Each caller changes one cause and hands the other back as it was. Lose focus, minimise, then
// restore: focusLost is still true, so the loop stays paused until focus returns. The sound device
// is touched only when the combined state flips.
void DesktopLoop::SetPaused(bool focus, bool minimise) {
    const bool was = Paused();
    focusLost = focus;
    minimised = minimise;
    if (was == Paused()) return;
    platform.Mixer().SetDevicePaused(Paused());
    if (!Paused()) pacer.Reset();  // the time away is not a frame
}

void DesktopLoop::HandleEvent(const SDL_Event& event) {
    platform.Haptics().HandleEvent(event);
    switch (event.type) {
        case SDL_QUIT:
            world.GetApplication().Quit();
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(true, minimised); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false, minimised); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: SetPaused(focusLost, true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: SetPaused(focusLost, false); break;
                case SDL_WINDOWEVENT_CLOSE: world.GetApplication().Quit(); break;
                default: break;
            }
            return;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F1 && !event.key.repeat) {
                platform.GetInspector().Toggle();
                return;
            }
            if (event.key.keysym.sym == SDLK_F5 && !event.key.repeat) {
                reloadRequested = true;
                return;
            }
            break;
        default: break;
    }
    // The inspector has first refusal: an event it takes never reaches the game's pointer input.
    if (platform.GetInspector().HandleEvent(event)) return;
    platform.Pointer().Handle(event, world.GetInput());
}

void DesktopLoop::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

bool DesktopLoop::RunFrame(float dt, FrameCallback* beforeStep) {
    PumpEvents();
    if (world.GetApplication().QuitRequested() || ended) return false;
    // True means the run goes on, not that a frame was drawn, so Tick asks Paused() again before
    // it swaps.
    if (Paused()) return true;
    platform.UpdateScreen(world);
    if (beforeStep && *beforeStep && !(*beforeStep)(world)) {
        ended = true;
        return false;
    }
    world.Step(dt);
    Inspector& inspector = platform.GetInspector();
    inspector.CollectLog(world);
    inspector.Draw(world);
    // The inspector draws over the window behind the renderer's back: what
    // it covered is drawn again whole.
    if (inspector.IsOpen()) platform.Renderer().Invalidate();
    return true;
}

bool DesktopLoop::WriteScreenshot(const std::string& path) {
    const glm::ivec2 size = platform.DrawableSize();
    // Must run before the swap, which leaves the back buffer's contents undefined.
    const bool written = GlScreenshot::WritePng(path, GlScreenshot::Read(size.x, size.y), size.x, size.y);
    if (!written) std::fprintf(stderr, "could not write the screenshot %s\n", path.c_str());
    return written;
}

bool DesktopLoop::TickScreenshot(FrameCallback& beforeStep) {
    const DesktopOptions& options = platform.Options();
    if (screenshotFrame >= options.screenshotFrames) return false;
    PumpEvents();
    // A screenshot run is never paused: it draws offscreen as often as not.
    platform.UpdateScreen(world);
    if (beforeStep && !beforeStep(world)) return false;
    world.Step(options.fixedFrameTime);
    // With screenshotFrames at 3, the first two frames are swapped and the third is written
    // instead, so framesShown ends at 2.
    if (++screenshotFrame == options.screenshotFrames) {
        exitCode = WriteScreenshot(options.screenshotPath) ? 0 : 1;
        return false;
    }
    platform.SwapBuffers();
    ++framesShown;
    return true;
}

bool DesktopLoop::Tick(FrameCallback& beforeStep) {
    const DesktopOptions& options = platform.Options();
    if (options.screenshotFrames > 0) return TickScreenshot(beforeStep);
    // The null event pointer leaves the event in SDL's queue, so PumpEvents still receives it
    // during this pass.
    if (Paused() && !options.hostPaced) {
        // Nothing to draw: sleep until something happens.
        SDL_WaitEventTimeout(nullptr, 100);
    }
    if (options.holdSteps && options.holdSteps()) {
        held = true;
        return true;
    }
    // After a two-second hold the step gets fixedFrameTime, 1/60 s by default, instead of the
    // measured time.
    float dt = pacer.Tick();
    // The time held still is not game time: the frame after it is a plain one.
    if (firstFrame || std::exchange(held, false)) dt = options.fixedFrameTime;
    if (!RunFrame(dt, &beforeStep)) return false;
    // The pause may have begun in this very pass. Nothing was drawn then, so nothing is swapped
    // and firstFrame stays set, which also puts off StartDeferred.
    if (Paused()) return true;
    platform.SwapBuffers();
    ++framesShown;
    if (firstFrame) platform.StartDeferred();  // sound and controllers once the first frame is up
    firstFrame = false;
    if (!options.hostPaced) pacer.WaitForNext(world.GetApplication().targetFrameRate);
    return true;
}

int DesktopLoop::Run(FrameCallback beforeStep) {
    while (Tick(beforeStep)) {
    }
    return exitCode;
}

}  // namespace Engine
