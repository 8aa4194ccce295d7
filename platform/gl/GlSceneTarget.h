#pragma once
// An offscreen colour and depth buffer for the 3D scene at a fraction of the
// screen's resolution. A software rasteriser pays for every pixel it shades,
// so there the scene is drawn into this smaller target and stretched over
// the window (each texel doubled at half size); the UI is then drawn over it at the
// window's own resolution, so texts and icons stay sharp. The stretch is
// drawn with a shader of our own rather than a framebuffer blit: a software
// rasteriser compiles its blitter's shaders afresh in every process, while
// ours come from the driver's shader cache after the first run.
#include "platform/gl/GlApi.h"

#include <glm/vec2.hpp>
#include <vector>

#include "platform/gl/DamageGrid.h"
#include "platform/gl/GlProgram.h"

namespace Engine {

class GlSceneTarget {
public:
    explicit GlSceneTarget(GlDialect dialect = GlDialect::Desktop330) : dialect(dialect) {}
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
    // Clears a rectangle of the bound target's texels to a colour and the
    // far depth by writing the textures directly, where the driver can
    // (desktop GL with texture clears): a software rasteriser clears a
    // scissored rectangle by shading it. False, with nothing done, elsewhere.
    bool Clear(int x, int y, int clearWidth, int clearHeight, const float colour[4]);
    // A second colour and depth buffer of the same size and formats, for
    // what stands still: drawn whole now and then, and copied under each
    // frame's changes. Binds it for drawing (made if needed) with its whole
    // viewport; false, with the target bound, when the driver cannot make it.
    bool BindStill();
    // Copies a rectangle of texels, colour and depth, from the still layer
    // into the target and leaves the target bound. Needs the scissor test off.
    void CopyFromStill(int x, int y, int copyWidth, int copyHeight);
    // Stretches the colour drawn into the target over the window's
    // framebuffer (each texel a square of pixels when the window is a whole
    // number of times larger, else filtered linearly), and leaves that
    // framebuffer bound with its whole viewport (and no depth test, blending,
    // culling or scissor test).
    void Present(int screenWidth, int screenHeight);
    // The same over these rectangles of the window only, in one draw: a
    // software rasteriser takes each change of scissor as a new state.
    void Present(int screenWidth, int screenHeight, const std::vector<PixelRect>& regions);

    int Width() const { return width; }
    int Height() const { return height; }

private:
    struct Layer {
        GLuint framebuffer = 0, color = 0, depth = 0;  // textures
    };
    bool Create(Layer& layer, int width, int height);
    static void Release(Layer& layer);
    void Release();
    // The stretching program and the vertex array of its rectangles'
    // corners; false when it does not build.
    bool Stretcher();

    GlDialect dialect;
    GlProgram stretch;
    GLuint stretchVertices = 0, stretchCorners = 0;
    std::vector<glm::vec2> corners;  // the rectangles' triangles, in fractions of the window
    bool stretchFailed = false;
    Layer target, still;
    bool stillFailed = false;
    bool clearsTextures = false;
    bool nearest = false;  // the colour is sampled unfiltered
    int width = 0, height = 0;
    bool failed = false;
};

}  // namespace Engine
