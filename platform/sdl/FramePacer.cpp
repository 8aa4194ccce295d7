/*
 * Times frames with SDL's performance counter: Tick measures the step since the last frame, and
 * WaitForNext sleeps towards a due time that the first Tick sets.
 */
#include "platform/sdl/FramePacer.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

FramePacer::FramePacer() = default;

double FramePacer::Now() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

float FramePacer::Tick() {
    const double now = Now();
    if (due <= 0.0) due = now;
    const double elapsed = last < 0.0 ? 0.0 : now - last;
    last = now;
    return static_cast<float>(std::min(elapsed, static_cast<double>(kMaxFrameTime)));
}

void FramePacer::WaitForNext(int framesPerSecond) {
    if (framesPerSecond <= 0) return;
    const double interval = 1.0 / framesPerSecond;
    const double now = Now();
    due += interval;
    if (due < now - interval) due = now;  // far behind: start a new schedule rather than rush
    // At 60 frames a second a wait of 16.67 ms sleeps 16; the rest stays in `due` and lengthens
    // the next wait.
    const double wait = due - now;
    if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

void FramePacer::Reset() {
    last = -1.0;
    due = 0.0;
}

}  // namespace Engine
