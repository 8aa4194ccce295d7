#pragma once
// Measures what each frame of a window run costs: the process's CPU time
// (every thread, the software rasteriser's included) and the wall time from
// one frame to the next, and reports their medians and 90th percentiles.
// The first frames warm caches and atlases up and are left out. The caller
// lets the GL finish the frame before each mark, so that a software
// rasteriser's work (on a thread of its own) lands in the frame that asked
// for it.
#include <cstdint>
#include <string>
#include <vector>

namespace Tovara::App {

class FrameTimer {
public:
    explicit FrameTimer(std::size_t warmUpFrames = 30);

    // Called once a frame, at the same point of every frame.
    void Mark();

    std::size_t Frames() const { return cpuMs.size(); }
    // "N frames, CPU per frame median X ms (90th percentile Y ms), wall per frame median Z ms".
    std::string Report() const;

private:
    std::size_t warmUp;
    std::size_t marks = 0;
    double lastCpu = 0;
    double lastWall = 0;
    std::vector<double> cpuMs;
    std::vector<double> wallMs;
};

}  // namespace Tovara::App
