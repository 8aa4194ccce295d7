#pragma once
// The clocks of one World. Game time is scaled by timeScale; real time is not.
// In headless runs "real" time is the sum of the frame times fed to the World,
// which keeps runs exactly reproducible.
#include <cstdint>

namespace Engine {

class GameTime {
public:
    float DeltaTime() const { return static_cast<float>(deltaTime); }
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime); }
    float FixedDeltaTime() const { return fixedDeltaTime; }
    double Time() const { return time; }                       // game seconds since start
    double UnscaledTime() const { return unscaledTime; }       // real seconds since start
    double RealtimeSinceStartup() const { return unscaledTime; }
    std::int64_t FrameCount() const { return frameCount; }

    float timeScale = 1.0f;
    // Longest game-time step of one frame, so that a stall does not flood the
    // fixed physics steps.
    float maximumDeltaTime = 1.0f / 3.0f;

private:
    friend class World;
    void Advance(double realDelta) {
        unscaledDeltaTime = realDelta;
        unscaledTime += realDelta;
        const double clamped = realDelta < maximumDeltaTime ? realDelta : maximumDeltaTime;
        deltaTime = clamped * timeScale;
        time += deltaTime;
        ++frameCount;
    }

    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    std::int64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;
};

}  // namespace Engine
