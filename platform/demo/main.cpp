// The renderer's demo: the demo scene in a window. Flags: --screenshot FILE
// --frames N (render N frames at 1/60 s and save the last), --frames N alone
// (stop after N frames), --no-vsync, --no-msaa, --timing (print how long
// each step of start-up took, to standard error).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/World.h"
#include "platform/demo/DemoScene.h"
#include "platform/sdl/DesktopLoop.h"
#include "platform/sdl/DesktopPlatform.h"
#include "platform/sdl/SoundSynth.h"

namespace {

// Initialised with the program's globals, so the milestone "main" already includes the time from
// there until main is entered.
const auto kStart = std::chrono::steady_clock::now();
bool timing = false;

// Resident memory now, in kilobytes.
long ResidentKilobytes() {
    // Where this file cannot be opened the result is 0, which shows up in the report as 0 KB and
    // stops nothing.
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kilobytes = 0;
    // Lines that do not match leave kilobytes at 0; the blank in the format accepts any run of
    // spaces or tabs before the number.
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld", &kilobytes) == 1) break;
    std::fclose(status);
    return kilobytes;
}

// Times count from kStart, not from the previous milestone, so the cost of one step is the
// difference between two lines.
void Milestone(const char* what) {
    if (!timing) return;
    const std::chrono::duration<double, std::milli> since = std::chrono::steady_clock::now() - kStart;
    std::fprintf(stderr, "%8.1f ms %7ld KB  %s\n", since.count(), ResidentKilobytes(), what);
}

}  // namespace

int main(int argc, char** argv) {
    Engine::DesktopOptions options;
    options.title = "Tovara renderer demo";
    // A negative count means no limit.
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--screenshot" && i + 1 < argc) options.screenshotPath = argv[++i];
        else if (arg == "--frames" && i + 1 < argc) frames = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--no-vsync") options.vsync = false;
        else if (arg == "--no-msaa") options.multisamples = 0;
        else if (arg == "--timing") timing = true;
        else {
            // Also reached when a flag that needs a value comes last without one.
            std::fprintf(stderr, "usage: %s [--screenshot FILE] [--frames N] [--no-vsync] [--no-msaa]\n", argv[0]);
            return 2;
        }
    }
    // A screenshot needs at least one frame, so a missing, zero or negative count becomes 1.
    if (!options.screenshotPath.empty()) options.screenshotFrames = frames > 0 ? static_cast<int>(frames) : 1;

    // Unlike the steady clock, this stamp can be compared with one taken by another process before
    // launch, which shows the time spent before main.
    if (timing)
        std::fprintf(stderr, "main at %lld ms since the epoch\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::system_clock::now().time_since_epoch())
                                                .count()));
    Milestone("main");
    Engine::DesktopPlatform platform(options);
    std::string error;
    if (!platform.Open(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Milestone("window and GL context open");
    Engine::World world(1);
    world.GetApplication().targetFrameRate = 60;
    Engine::SoundSynth::AddTo(world.System<Engine::AudioClipLibrary>());
    Milestone("sounds synthesised");
    Engine::DemoScene::Build(world);
    platform.Attach(world);
    Milestone("scene built");
    long left = frames;
    long shown = 0;
    // The callback returns true to go on. With --frames 2, left goes from 2 to 1 to 0 over two
    // calls that return true, and the third returns false. Since shown is compared before it is
    // incremented, the milestone is printed on the second call, once.
    const int code = Engine::DesktopLoop(platform, world).Run([&](Engine::World&) {
        if (shown++ == 1) Milestone("first frame shown");
        return left < 0 || left-- > 0;
    });
    Milestone("loop ended");
    // Done while both objects exist; on return the world is destroyed before the platform.
    platform.Detach(world);
    return code;
}
