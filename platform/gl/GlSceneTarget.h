#pragma once
// An offscreen colour and depth buffer for the 3D scene at a fraction of the
// screen's resolution. A software rasteriser pays for every pixel it shades,
// so there the scene is drawn into this smaller target and stretched over
// the window with linear filtering; the UI is then drawn over it at the
// window's own resolution, so texts and icons stay sharp.
#include <epoxy/gl.h>

namespace Engine {

class GlSceneTarget {
public:
    GlSceneTarget() = default;
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;
    ~GlSceneTarget();

    // The target's size for a screen and a scale (each way, 0..1): at least
    // one pixel, rounded to the nearest.
    static int ScaledSize(int screenSize, float scale);

    // Binds the target for drawing, (re)made at this size if needed, and sets
    // the viewport to all of it. False (the window's framebuffer bound) when
    // the driver cannot make it; it is not tried again.
    bool Bind(int width, int height);
    // Stretches the colour drawn into the target over the window's
    // framebuffer, filtered linearly, and leaves that framebuffer bound with
    // its whole viewport.
    void Present(int screenWidth, int screenHeight) const;

    int Width() const { return width; }
    int Height() const { return height; }

private:
    bool Create(int width, int height);
    void Release();

    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool failed = false;
};

}  // namespace Engine
