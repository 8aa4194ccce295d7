// Frame cost of the desktop renderer: the demo scene (optionally made busy
// with more customers, plates and confetti) drawn offscreen for a number of
// frames; prints the median and the 90th percentile of the process CPU time
// and the wall time per frame, each frame finished with glFinish.
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=1 tovara_window_bench [--frames N] [--busy] [--no-msaa]
//       [--profile] [--size W H] [--scene-scale S] [--shadow-map N]
// --scene-scale and --shadow-map override the renderer's choice for the
// driver (on a software rasteriser: 0.5 and 512), to weigh one against another.
#include "platform/gl/GlApi.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "platform/demo/DemoMotion.h"
#include "platform/demo/DemoScene.h"
#include "platform/sdl/DesktopPlatform.h"

namespace {

// CPU time used by the whole process, summed over its threads, so with several threads at work it
// can grow faster than the wall clock. Just the difference of two readings is of use.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The monotonic clock is not moved when the system time is set, so a frame's duration cannot come
// out negative or jump. Its zero point is arbitrary, which is why readings are subtracted in
// pairs.
double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Many more moving objects, as on a crowded day.
void MakeBusy(Engine::World& world) {
    // Both materials are fetched by the names DemoScene::Build registers them under, so this has
    // to run after Build, and renaming them there means renaming them here.
    auto& materials = world.System<Engine::MaterialLibrary>();
    const auto plate = materials.Get("Plate");
    const auto food = materials.Get("Tomato");
    for (int i = 0; i < 120; ++i) {
        Engine::GameObject& dish = world.CreateObject("Busy Plate");
        // A grid of 12 columns by 10 rows: x runs from -4.0 to 3.7 and z from 0.5 to 8.6. For i =
        // 25 the column is 1 and the row 2, giving x = -3.3 and z = 2.3.
        dish.GetTransform().SetLocalPosition(glm::vec3(-4.0f + 0.7f * static_cast<float>(i % 12), 1.2f,
                                                     0.5f + 0.9f * static_cast<float>(i / 12)));
        dish.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveShape::Cylinder(0.3f, 0.05f), plate);
        Engine::GameObject& item = world.CreateObject("Busy Food", &dish.GetTransform());
        item.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.2f, 0.0f));
        item.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveShape::Sphere(0.18f), food);
        // Rates from 30 to 149 degrees per second, so no two dishes turn alike. The food is a
        // child of its dish and turns with it, which gives two moving transforms per step of the
        // loop.
        dish.AddComponent<Engine::DemoMotion>().spin = glm::vec3(0.0f, 30.0f + static_cast<float>(i), 0.0f);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 200;
    bool busy = false;
    bool profile = false;
    float sceneScale = 0.0f;
    int shadowMap = 0;
    Engine::DesktopOptions options;
    // With vsync on, the buffer swap could wait for the display, and the wall time would show the
    // refresh rate instead of the cost of drawing.
    options.vsync = false;
    for (int i = 1; i < argc; ++i) {
        // An option that takes a value matches just when enough arguments follow it; otherwise it
        // is passed over like an unknown word. The ++i consumes the value, so it is not read as an
        // option itself.
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (arg == "--busy") busy = true;
        else if (arg == "--no-msaa") options.multisamples = 0;
        else if (arg == "--profile") profile = true;
        else if (arg == "--scene-scale" && i + 1 < argc) sceneScale = static_cast<float>(std::atof(argv[++i]));
        else if (arg == "--shadow-map" && i + 1 < argc) shadowMap = std::atoi(argv[++i]);
        else if (arg == "--size" && i + 2 < argc) {
            options.width = std::atoi(argv[++i]);
            options.height = std::atoi(argv[++i]);
        }
    }
    Engine::DesktopPlatform platform(options);
    std::string error;
    if (!platform.Open(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Engine::World world(1);
    Engine::DemoScene::Build(world);
    if (busy) MakeBusy(world);
    platform.Attach(world);
    platform.Renderer().Settings().profile = profile;
    // Zero is the initial value of both overrides and means "not given", so the renderer's own
    // choice stays in place unless a positive number was passed.
    if (sceneScale > 0.0f) platform.Renderer().Settings().sceneScale = sceneScale;
    if (shadowMap > 0) platform.Renderer().Settings().shadowMapSize = shadowMap;
    double phases[Engine::GlFrameStats::PhaseCount] = {};

    std::vector<double> cpu, wall;
    // These frames are drawn but left out of the figures, so one-time setup costs do not distort
    // them. With the default of 200 the loop runs 230 times.
    const int warmup = 30;
    for (int f = 0; f < warmup + frames; ++f) {
        const double c0 = CpuSeconds(), w0 = WallSeconds();
        // A fixed step rather than the measured time: frame f shows the same moment of the
        // animation however fast the machine is, so runs can be compared.
        world.Step(1.0f / 60.0f);
        // GL may queue commands and return early. Waiting here makes the frame's drawing end
        // before the clocks are read below.
        glFinish();
        platform.SwapBuffers();
        if (f == 0 && profile) {
            const double* p = platform.Renderer().Stats().phaseMilliseconds;
            std::printf("first frame %.1f ms: prepare %.1f, shadows %.1f, opaque %.1f, world quads %.1f, blended %.1f, "
                        "screen quads %.1f\n",
                        1000.0 * (CpuSeconds() - c0), p[0], p[1], p[2], p[3], p[4], p[5]);
        }
        if (f >= warmup) {
            // Dividing each share by the frame count while adding yields the mean per phase,
            // whereas the CPU and wall figures are percentiles; the phases need not add up to the
            // median.
            for (int p = 0; p < Engine::GlFrameStats::PhaseCount; ++p)
                phases[p] += platform.Renderer().Stats().phaseMilliseconds[p] / frames;
            cpu.push_back(CpuSeconds() - c0);
            wall.push_back(WallSeconds() - w0);
        }
    }
    // The vector is taken by value, so sorting leaves the caller's samples in frame order. With
    // 200 samples the median is element 100 and the 90th percentile element 180.
    const auto report = [](const char* what, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        std::printf("%s per frame: median %.2f ms, p90 %.2f ms\n", what, 1000.0 * v[v.size() / 2],
                    1000.0 * v[v.size() * 9 / 10]);
    };
    const Engine::GlFrameStats& stats = platform.Renderer().Stats();
    std::printf("driver %s, %d x %d (scene %d x %d), %dx MSAA; %d draws, %d instances, %d triangles, %d shadow draws, "
                "%d quads in %d draws\n",
                platform.DriverName().c_str(), world.GetScreen().width, world.GetScreen().height, stats.sceneWidth,
                stats.sceneHeight, platform.Multisamples(), stats.meshDraws, stats.instances, stats.triangles, stats.shadowDraws,
                stats.quads, stats.quadDraws);
    if (profile)
        std::printf("phases (ms): prepare %.2f, shadows %.2f, opaque %.2f, world quads %.2f, blended %.2f, screen quads %.2f\n",
                    phases[0], phases[1], phases[2], phases[3], phases[4], phases[5]);
    report("CPU", cpu);
    report("wall", wall);
    // Detached while both objects are alive. On return the world, declared after the platform, is
    // destroyed first.
    platform.Detach(world);
    return 0;
}
