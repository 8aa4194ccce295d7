/*
 * Reads the process CPU clock and the monotonic clock at each mark and keeps the differences
 * between neighbouring marks, in milliseconds, for the report's percentiles.
 */
#include "tovara/FrameTimer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace Tovara::App {

namespace {

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Takes a copy because nth_element reorders the values. The index is rounded down: for ten values
// and 0.9, 8.1 becomes 8, the ninth smallest.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

}  // namespace

FrameTimer::FrameTimer(std::size_t warmUpFrames) : warmUp(warmUpFrames) {
    cpuMs.reserve(4096);
    wallMs.reserve(4096);
}

void FrameTimer::Mark() {
    const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wall = Seconds(CLOCK_MONOTONIC);
    // The first mark has no predecessor, so even a warm-up of 0 skips it. With 30, the 32nd mark
    // stores the first sample.
    if (marks++ > warmUp) {
        cpuMs.push_back((cpu - lastCpu) * 1000.0);
        wallMs.push_back((wall - lastWall) * 1000.0);
    }
    lastCpu = cpu;
    lastWall = wall;
}

std::string FrameTimer::Report() const {
    char line[160];
    std::snprintf(line, sizeof line,
                  "%zu frames, CPU per frame median %.2f ms (90th percentile %.2f ms), wall per frame median %.2f ms",
                  cpuMs.size(), Percentile(cpuMs, 0.5), Percentile(cpuMs, 0.9), Percentile(wallMs, 0.5));
    return line;
}

}  // namespace Tovara::App
