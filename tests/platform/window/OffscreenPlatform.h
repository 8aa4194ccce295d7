#pragma once
// What the window tests share: SDL pointed at the offscreen video driver
// (EGL on Mesa's llvmpipe, no X server), the dummy sound driver, one
// rasteriser thread and one rounding, so every run draws the same pixels;
// a platform opened on it; and the frame read back as RGB rows, top first.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define TOVARA_CHECK_LEAKS 1
#endif

#include "engine/core/World.h"
#include "platform/gl/GlScreenshot.h"
#include "platform/sdl/DesktopPlatform.h"

namespace PlatformTest {

inline void UseOffscreenDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LP_NUM_THREADS", "1", 1);
    // llvmpipe shades a 64-pixel tile wholly covered by flat quads on a
    // faster path with its own rounding (a step of 1 or 2 in 255); pixels
    // compared exactly, whole frames against partly redrawn ones, must come
    // from the same arithmetic.
    setenv("LP_PERF", "no_rast_linear", 1);
}

// The graphics driver keeps a few allocations past its own unloading at exit,
// where the leak checker can no longer tell whose they are; so these tests
// run without the check at exit (support/NoLeakCheckAtExit.cpp) and look for
// leaks of their own here instead, while the driver is still loaded.
inline void ExpectNoLeaks() {
#ifdef TOVARA_CHECK_LEAKS
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "memory leaked (see the report above)";
#endif
}

inline std::unique_ptr<Engine::DesktopPlatform> OpenPlatform(Engine::DesktopOptions options = {}) {
    UseOffscreenDrivers();
    auto platform = std::make_unique<Engine::DesktopPlatform>(std::move(options));
    std::string error;
    if (!platform->Open(error)) {
        ADD_FAILURE() << "the offscreen window did not open: " << error;
        return nullptr;
    }
    return platform;
}

// A World drawn by a platform opened offscreen; a test adds what it draws
// in BuildScene, before the platform is attached.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform = OpenPlatform();
        ASSERT_TRUE(platform);
        BuildScene();
        platform->Attach(world);
    }
    void TearDown() override {
        if (platform) platform->Detach(world);
        ExpectNoLeaks();
    }
    virtual void BuildScene() {}

    Engine::World world{1};
    std::unique_ptr<Engine::DesktopPlatform> platform;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // rows top first

    static Picture Read(Engine::DesktopPlatform& platform) {
        Picture p;
        const glm::ivec2 size = platform.DrawableSize();
        p.width = size.x;
        p.height = size.y;
        p.rgb = Engine::GlScreenshot::Read(size.x, size.y);
        return p;
    }
    // A pixel by screen coordinates as the engine uses them: origin bottom left.
    glm::ivec3 At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) * 3;
        return glm::ivec3(rgb[i], rgb[i + 1], rgb[i + 2]);
    }
    glm::ivec3 At(glm::vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
};

inline glm::ivec3 Bytes(const glm::vec4& color) {
    return glm::ivec3(glm::round(glm::vec3(color) * 255.0f));
}

// Within `tolerance` on every channel.
inline bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance = 3) {
    const glm::ivec3 d = glm::abs(a - b);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

inline std::string Show(glm::ivec3 c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")";
}

inline ::testing::AssertionResult Close(glm::ivec3 actual, glm::ivec3 expected, int tolerance = 3) {
    if (Near(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

}  // namespace PlatformTest
