#include "platform/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/trigonometric.hpp>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <typeinfo>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/gl/GlShaderSources.h"
#include "platform/gl/LaunchPicture.h"

namespace Engine {

namespace {

constexpr GLuint kSpriteUnit = 2;
constexpr GLuint kGlyphUnit = 3;
constexpr float kPi = 3.14159265358979f;

// The six planes of a view-projection, pointing inwards (not normalised).
struct Frustum {
    glm::vec4 planes[6];
    // glm stores columns, so row i is picked out of the four columns. Each plane is a clip-space
    // test written as a dot product: row 3 plus row 0 is w + x, which is at least 0 for points
    // right of the left edge.
    explicit Frustum(const glm::mat4& m) {
        const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        planes[0] = row(3) + row(0);
        planes[1] = row(3) - row(0);
        planes[2] = row(3) + row(1);
        planes[3] = row(3) - row(1);
        planes[4] = row(3) + row(2);
        planes[5] = row(3) - row(2);
    }
    // Tests a sphere against the planes. As these are not normalised, the radius is scaled by the
    // length of the plane's normal: with a normal of length 2 and radius 3, the sphere is outside
    // below -6. A sphere near a corner of the frustum may pass although it is outside, which costs
    // a draw but loses nothing.
    bool Sees(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius * glm::length(glm::vec3(p))) return false;
        return true;
    }
};

// The length of the longest axis, so that a bounding sphere scaled by it still holds the object
// under uneven scale: a scale of (1, 3, 2) gives 3. The squares are compared first, for a single
// square root.
float MaxScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// Half the size each way of the world box that holds a box (a matrix that
// maps the unit cube, -0.5..0.5 each way, onto it).
glm::vec3 HalfExtents(const glm::mat4& box) {
    // Along a world axis the three box axes add up by their absolute parts. A unit cube turned 45
    // degrees about y reaches 0.5 * (0.707 + 0.707) = 0.707 along x.
    return 0.5f * (glm::abs(glm::vec3(box[0])) + glm::abs(glm::vec3(box[1])) + glm::abs(glm::vec3(box[2])));
}

// Takes a point of an element's plane (z = 0) through the matrix, translation included.
glm::vec3 Apply(const glm::mat4& m, glm::vec2 p) { return glm::vec3(m * glm::vec4(p, 0.0f, 1.0f)); }

// Adds a rectangle to a few: it joins the one it adds the fewest pixels to
// when that adds none (they overlap that much) or when there are `most`.
void AddToRectangles(std::vector<PixelRect>& rects, const PixelRect& rect, std::size_t most) {
    std::size_t best = 0;
    long long bestAdded = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // What joining adds beyond both areas; overlap makes it negative. Two 10 by 10 squares
        // side by side give 200 - 200 = 0 and are joined. With a gap of 5 between them it is 250 -
        // 200 = 50, and they stay apart while there is room in the list.
        const long long added = rects[i].Union(rect).Area() - rects[i].Area() - rect.Area();
        if (added < bestAdded) {
            bestAdded = added;
            best = i;
        }
    }
    // An empty list has no best entry, so it is tested first. With the list full, the cheapest
    // union is taken whatever it adds, which keeps the count at `most`.
    if (!rects.empty() && (bestAdded <= 0 || rects.size() >= most)) rects[best] = rects[best].Union(rect);
    else rects.push_back(rect);
}

// Overlapping rectangles are counted twice, so this is an upper bound of the pixels covered.
long long TotalArea(const std::vector<PixelRect>& rects) {
    long long area = 0;
    for (const PixelRect& rect : rects) area += rect.Area();
    return area;
}

bool WholePixel(float v) { return std::abs(v - std::round(v)) < 1e-3f; }

// An upright rectangle with its edges between pixels (corners: bottom left,
// top left, top right, bottom right): the rasteriser covers exactly what a
// rounded rectangle of no radius would, so it needs no shading of its edges.
bool OnWholePixels(const glm::vec3 (&c)[4]) {
    // The left corners must share x, the right corners share x, and the bottom and top pairs share
    // y. Corners 0 and 2 then describe the whole rectangle, and the whole-pixel test needs no more
    // than those two.
    const bool upright = std::abs(c[0].x - c[1].x) < 1e-3f && std::abs(c[2].x - c[3].x) < 1e-3f &&
                         std::abs(c[0].y - c[3].y) < 1e-3f && std::abs(c[1].y - c[2].y) < 1e-3f;
    return upright && WholePixel(c[0].x) && WholePixel(c[0].y) && WholePixel(c[2].x) && WholePixel(c[2].y);
}

TextAlignX AlignX(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft: return TextAlignX::Left;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return TextAlignX::Right;
        default: return TextAlignX::Center;
    }
}

TextAlignY AlignY(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: return TextAlignY::Top;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return TextAlignY::Bottom;
        default: return TextAlignY::Middle;
    }
}

// The centre, start angle and span of a radial fill, by method and origin.
struct RadialFill {
    glm::vec2 centre;
    float start;  // degrees, counter-clockwise from +x
    float span;   // degrees
};

// Positions are fractions of the rectangle, from the bottom left. An origin outside 0 to 3 is
// clamped to the table. Methods other than the 360 and 180 degree ones take the quarter-circle
// branch. For origin 0 of a quarter fill, clockwise, the result is centre (0, 0), start 90 and
// span 90, and AddImage then sweeps by a negative angle.
RadialFill RadialFor(FillMethod method, int origin, bool clockwise) {
    RadialFill fill{{0.5f, 0.5f}, 0.0f, 360.0f};
    if (method == FillMethod::Radial360) {
        static constexpr float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
        // A full circle starts at the same angle whichever way it turns; the caller's sign of the
        // sweep gives the direction.
        fill.start = starts[std::clamp(origin, 0, 3)];
        return fill;
    }
    float low = 0.0f;
    if (method == FillMethod::Radial180) {
        static constexpr glm::vec2 centres[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        static constexpr float lows[4] = {0.0f, -90.0f, 180.0f, 90.0f};  // bottom, left, top, right
        fill.centre = centres[std::clamp(origin, 0, 3)];
        low = lows[std::clamp(origin, 0, 3)];
        fill.span = 180.0f;
    } else {
        static constexpr glm::vec2 centres[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
        static constexpr float lows[4] = {0.0f, -90.0f, 180.0f, 90.0f};  // bottom left, top left, top right, bottom right
        fill.centre = centres[std::clamp(origin, 0, 3)];
        low = lows[std::clamp(origin, 0, 3)];
        fill.span = 90.0f;
    }
    // Clockwise sweeps start at the high end of the range and turn down.
    fill.start = clockwise ? low + fill.span : low;
    return fill;
}

// CPU time of the whole process, summed over its threads, not time on the clock. A software
// rasteriser's own threads are counted, while waiting for the display is not.
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

// Charges the time since the last mark to `phase`. The glFinish makes queued drawing complete
// first, so that its cost lands in the phase that issued it. It also stalls the pipeline, hence
// the early return when not profiling.
void GlRenderer::Mark(GlFrameStats::Phase phase) {
    if (!settings.profile) return;
    glFinish();
    const double now = ProcessSeconds();
    stats.phaseMilliseconds[phase] += 1000.0 * (now - lastMark);
    lastMark = now;
}

GlRenderer::GlRenderer(GlDialect glDialect, GlRendererSettings rendererSettings)
    : dialect(glDialect), settings(rendererSettings), textures(rendererSettings.cheapTextureFiltering) {
    items.reserve(2048);
    staging.reserve(2048);
    order.reserve(2048);
    sorted.reserve(512);
    particleSystems.reserve(128);
    cameraOrder.reserve(8);
    cameraLists.reserve(8);
    windowRegions.reserve(64);  // as many as the damage grids' rectangles, cut apart
    sceneRegions.reserve(64);
    shadowOrder.reserve(2048);
    quadRects.reserve(4096);
    stillCasters.reserve(2048);
    movingCasters.reserve(2048);
    casterSteadiness.Reserve(2048);
    itemSteadiness.Reserve(2048);
    stillShadowHashes.reserve(2048);
    movingShadows.reserve(2048);
    shadowPatches.reserve(kMaxShadowPatches);
    layerEntries.reserve(2048);
    nextLayerEntries.reserve(2048);
    layerMends.reserve(kMaxLayerMends);
    regionStarts.reserve(kMaxRegions);
}

// The names are deleted through OpenGL, so the context that made them must still be current.
GlRenderer::~GlRenderer() {
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    if (msaaFramebuffer) glDeleteFramebuffers(1, &msaaFramebuffer);
    if (msaaColor) glDeleteRenderbuffers(1, &msaaColor);
    if (msaaDepth) glDeleteRenderbuffers(1, &msaaDepth);
}

// Matches by substring, as drivers add versions and processor details to the name. The comparison
// is case sensitive.
bool GlRenderer::IsSoftwareRasteriser(std::string_view renderer) {
    for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        if (renderer.find(software) != std::string_view::npos) return true;
    return false;
}

bool GlRenderer::Initialize(std::string_view driver, std::string& error) {
    if (driver.empty()) {
        error = "no current GL context";
        return false;
    }
    const bool software = IsSoftwareRasteriser(driver);
    if (settings.sceneScale <= 0.0f) settings.sceneScale = software ? 0.5f : 1.0f;
    if (settings.shadowMapSize <= 0) settings.shadowMapSize = software ? 512 : 1024;
    if (settings.partialRedraw == 0) settings.partialRedraw = software ? 1 : -1;
    glGenBuffers(1, &instanceBuffer);
    GLint depth = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depth);
    windowHasDepth = depth != GL_NONE;
    GLint alphaBits = 8;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
    windowHasAlpha = alphaBits > 0;
    return true;
}

// Returns at once when the program is there. A failure is remembered in shadowProgramFailed, which
// ShadowProgramReady tests before trying.
bool GlRenderer::BuildShadowProgram(std::string& error) {
    if (shadowProgram.Built()) return true;
    using namespace GlShaderSources;
    if (!shadowProgram.Build(dialect, "", kShadowVertex, kShadowFragment, error)) {
        shadowProgramFailed = true;
        return false;
    }
    shadowViewProj = shadowProgram.Uniform("uViewProj");
    return true;
}

// Tests the failure flag before building, so a shader that does not compile is reported once and
// not compiled again on later frames.
bool GlRenderer::ShadowProgramReady() {
    if (shadowProgramFailed) return false;
    std::string error;
    if (BuildShadowProgram(error)) return true;
    std::fprintf(stderr, "renderer: shadow shader: %s; drawing without shadows\n", error.c_str());
    return false;
}

// Bit 0 of the variant turns shadows on and bit 1 the texture, so variant 3 has both. On success
// the program is left in use.
bool GlRenderer::BuildMeshVariant(int variant, std::string& error) {
    MeshVariant& v = meshVariants[variant];
    if (v.program.Built()) return true;
    // Compiling a variant, and a software rasteriser building its code at
    // the draw, take milliseconds in which the rasterising thread would
    // wait for the frame's end: handed what is queued, it works meanwhile.
    // (First frames only: steady frames build nothing.)
    glFlush();
    std::string defines;
    if (variant & 1) defines += "#define SHADOWED\n#define SHADOW_TAPS " + std::to_string(settings.shadowTaps) + "\n";
    if (variant & 2) defines += "#define TEXTURED\n";
    if (!v.program.Build(dialect, defines, GlShaderSources::kMeshVertex, GlShaderSources::kMeshFragment, error)) {
        v.failed = true;
        return false;
    }
    const GlProgram& p = v.program;
    // Locations are looked up once and kept. A variant that lacks a uniform gets -1, which the
    // glUniform calls ignore.
    v.viewProj = p.Uniform("uViewProj");
    v.lightViewProj = p.Uniform("uLightViewProj");
    v.normalOffset = p.Uniform("uNormalOffset");
    v.lightDirection = p.Uniform("uLightDirection");
    v.lightColor = p.Uniform("uLightColor");
    v.ambient = p.Uniform("uAmbient");
    v.shadowTexel = p.Uniform("uShadowTexel");
    v.shadowStrength = p.Uniform("uShadowStrength");
    // Sampler units belong to the program, so they are set once. glUniform writes to the program
    // in use, therefore Use comes first. Unit 0 carries the item's texture and unit 1 the shadow
    // map, as BeginOpaque and DrawItems bind them.
    p.Use();
    glUniform1i(p.Uniform("uTexture"), 0);
    glUniform1i(p.Uniform("uShadowMap"), 1);
    return true;
}

bool GlRenderer::BuildQuadVariant(int variant, std::string& error) {
    QuadVariant& v = quadVariants[variant];
    if (v.program.Built()) return true;
    glFlush();  // as for the mesh variants
    static constexpr const char* kinds[4] = {"#define SPRITE\n", "#define SHAPE\n", "#define GLYPH\n",
                                             "#define OUTLINED_GLYPH\n"};
    std::string defines;  // the flat variant has none: the colour as it is
    if (variant != QuadStyle::kFlatVariant) {
        // The low two bits pick the kind, 4 adds the radial fill and 8 the gray. Variant 5 is thus
        // SHAPE with RADIAL, and 10 is GLYPH with GRAY.
        defines = kinds[variant & 3];
        if (variant & 4) defines += "#define RADIAL\n";
        if (variant & 8) defines += "#define GRAY\n";
    }
    if (!v.program.Build(dialect, defines, GlShaderSources::kQuadVertex, GlShaderSources::kQuadFragment, error)) {
        v.failed = true;
        return false;
    }
    v.viewProj = v.program.Uniform("uViewProj");
    v.program.Use();
    glUniform1i(v.program.Uniform("uSprites"), static_cast<GLint>(kSpriteUnit));
    glUniform1i(v.program.Uniform("uGlyphs"), static_cast<GLint>(kGlyphUnit));
    return true;
}

// Builds the programs ahead of the first frame and stops at the first that fails, with its message
// in `error`.
bool GlRenderer::BuildAllPrograms(std::string& error) {
    if (!BuildShadowProgram(error)) return false;
    for (int v = 0; v < kMeshVariants; ++v)
        if (!BuildMeshVariant(v, error)) return false;
    for (int v = 0; v < QuadStyle::kVariants; ++v)
        if (!BuildQuadVariant(v, error)) return false;
    return true;
}

// Makes the variant current and brings its uniforms up to date, building it on first use. Null
// means it cannot be used, and the caller then skips those draws. A failed variant stays failed,
// so its message is printed once.
GlRenderer::MeshVariant* GlRenderer::UseMeshVariant(int variant) {
    MeshVariant& v = meshVariants[variant];
    if (v.failed) return nullptr;
    std::string error;
    if (!v.program.Built() && !BuildMeshVariant(variant, error)) {
        std::fprintf(stderr, "renderer: mesh shader variant %d: %s\n", variant, error.c_str());
        return nullptr;
    }
    v.program.Use();
    // Uniforms stay with the program, so within one pass they are sent the first time the variant
    // is used. BeginPass raises the number and thereby makes every variant send them again.
    if (v.pass == pass) return &v;
    v.pass = pass;
    glUniformMatrix4fv(v.viewProj, 1, GL_FALSE, glm::value_ptr(passViewProj));
    // Without a main light the direction is a harmless downward one and the colour is zero, which
    // leaves no direct light to add.
    const glm::vec3 direction = frameLight ? frameLight->Direction() : glm::vec3(0.0f, -1.0f, 0.0f);
    const glm::vec3 color = frameLight ? frameLight->color * frameLight->intensity : glm::vec3(0.0f);
    glUniform3fv(v.lightDirection, 1, glm::value_ptr(direction));
    glUniform3fv(v.lightColor, 1, glm::value_ptr(color));
    glUniform3fv(v.ambient, 1, glm::value_ptr(ambient));
    if (variant & 1) {
        glUniformMatrix4fv(v.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
        const float texel = shadowMap ? 1.0f / static_cast<float>(shadowMap->Size()) : 0.0f;
        glUniform2f(v.shadowTexel, texel, texel);
        glUniform1f(v.shadowStrength, shadowsDrawn ? settings.shadowStrength : 0.0f);
        // Receivers look up the map a little off their surface, against acne.
        const float worldTexel = shadowMap ? 2.0f / (lightViewProj[0][0] * static_cast<float>(shadowMap->Size())) : 0.0f;
        glUniform1f(v.normalOffset, std::abs(worldTexel) * 1.5f);
    }
    return &v;
}

// Works as UseMeshVariant does, with the matrix as the single uniform that depends on the pass.
GlRenderer::QuadVariant* GlRenderer::UseQuadVariant(int variant) {
    QuadVariant& v = quadVariants[variant];
    if (v.failed) return nullptr;
    std::string error;
    if (!v.program.Built() && !BuildQuadVariant(variant, error)) {
        std::fprintf(stderr, "renderer: quad shader variant %d: %s\n", variant, error.c_str());
        return nullptr;
    }
    v.program.Use();
    if (v.pass != pass) {
        v.pass = pass;
        glUniformMatrix4fv(v.viewProj, 1, GL_FALSE, glm::value_ptr(passViewProj));
    }
    return &v;
}

void GlRenderer::BindMultisampleTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!SceneInOwnTarget()) return;
    const int samples = std::max(settings.multisamples, 0);
    if (!msaaFramebuffer || msaaWidth != screenWidth || msaaHeight != screenHeight) {
        if (!msaaFramebuffer) {
            glGenFramebuffers(1, &msaaFramebuffer);
            glGenRenderbuffers(1, &msaaColor);
            glGenRenderbuffers(1, &msaaDepth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, windowHasAlpha ? GL_RGBA8 : GL_RGB8, screenWidth, screenHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, screenWidth, screenHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            std::fprintf(stderr, "renderer: no multisampled buffer; drawing without\n");
            settings.multisamples = 0;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        msaaWidth = screenWidth;
        msaaHeight = screenHeight;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
}

// Copies the finished colours to the window. Both rectangles are the same size, as a multisampled
// source requires. A blit obeys the scissor, which DrawRegions has turned off before this runs.
// Depth is not copied.
void GlRenderer::ResolveMultisampleTarget() {
    if (!SceneInOwnTarget() || !msaaFramebuffer) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screenWidth, screenHeight, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Render(World& world) {
    stats = GlFrameStats{};
    ++frame;
    const Screen& screen = world.GetScreen();
    screenWidth = screen.width;
    screenHeight = screen.height;
    if (screenWidth <= 0 || screenHeight <= 0) return;
    scaledScene = settings.sceneScale > 0.0f && settings.sceneScale < 1.0f;
    sceneWidth = scaledScene ? GlSceneTarget::ScaledSize(screenWidth, settings.sceneScale) : screenWidth;
    sceneHeight = scaledScene ? GlSceneTarget::ScaledSize(screenHeight, settings.sceneScale) : screenHeight;

    glFrontFace(GL_CW);  // outside faces wind clockwise in this left-handed world
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    if (settings.profile) {
        glFinish();
        lastMark = ProcessSeconds();
    }
    const bool partial = WindowKeepsPixels();
    sprites.BeginFrame();
    RenderScene& scene = world.System<RenderScene>();
    if (EventSystem* events = world.FindSystem<EventSystem>()) events->UpdateLayout();
    ambient = scene.ambientColor;
    frameLight = scene.MainLight();
    Camera* main = Camera::Main(world);
    const bool shadows =
        frameLight && frameLight->shadows && settings.shadowStrength > 0.0f && main && ShadowProgramReady();
    if (shadows) {
        if (!shadowMap) shadowMap = std::make_unique<GlShadowMap>(settings.shadowMapSize > 0 ? settings.shadowMapSize : 1024);
        lightViewProj =
            shadowMap->Fit(*main, Camera::AspectOf(screen), frameLight->Direction(), settings.shadowDistance);
    }
    Gather(scene, main, shadows);
    particleSystems.clear();
    for (ParticleSystem* system : scene.ParticleSystems())
        if (system->ParticleCount() > 0) particleSystems.push_back(system);
    if (scaledScene && !sceneTarget.Bind(sceneWidth, sceneHeight)) {
        settings.sceneScale = 1.0f;
        scaledScene = false;
        sceneWidth = screenWidth;
        sceneHeight = screenHeight;
    }
    stats.sceneWidth = sceneWidth;
    stats.sceneHeight = sceneHeight;
    SortCameras(scene);
    GatherCameraLists(world);
    FindScenePasses();
    GatherScreenQuads(world);
    quadRects.resize(quads.QuadCount());
    for (const CameraList& list : cameraLists)
        for (int segment : {list.worldCanvases, list.blended, list.overlays}) PlaceQuads(segment, list.viewProj);
    PlaceQuads(screenQuads, screenViewProj);
    quads.Regroup(quadRects);
    Mark(GlFrameStats::Prepare);

    shadowsDrawn = shadows && DrawShadows();
    Mark(GlFrameStats::Shadows);

    FindDamage(partial);
    quads.Upload();
    DrawRegions();
    stats.regions = static_cast<int>(windowRegions.size());
    for (const PixelRect& region : windowRegions) stats.redrawnPixels += region.Area();
    ResolveMultisampleTarget();
    Mark(GlFrameStats::ScreenQuads);
    quads.Clear();
    MarkWindowPixel();
    // Once the first screens are up, every level of detail of the round
    // shapes is made and uploaded: a frame of play that first shows one
    // then has nothing to build.
    if (frame == kLevelsOfDetailFrame)
        for (const std::shared_ptr<const Mesh>& level : lodMeshes.UnitLevels()) meshes.Get(level);
    glBindVertexArray(0);
    glUseProgram(0);
    // The window's framebuffer is bound when a frame ends, also one that
    // changed nothing of the window: what reads the window (a screenshot)
    // reads it, not the scaled scene's target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (frame % 600 == 0) meshes.Collect();
}

// Multisampling rules it out: the two are not combined.
bool GlRenderer::PartialRedrawWanted() const { return settings.partialRedraw > 0 && settings.multisamples <= 0; }

// Reads one pixel of the window and waits until its drawing is done. The four bytes are compared
// as a whole, so their order in the integer does not matter.
std::uint32_t GlRenderer::ReadWindowPixel() const {
    std::uint32_t pixel = 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

// Steps from Marked to Kept or Lost, once. In the first frame the state is Unknown and the answer
// is false. The next frame looks for the mark, and from then on the outcome stands. Lost means
// that frames are drawn whole from there on.
bool GlRenderer::WindowKeepsPixels() {
    if (!PartialRedrawWanted()) return false;
    if (windowPixels == WindowPixels::Marked) {
        windowPixels = ReadWindowPixel() == markedPixel ? WindowPixels::Kept : WindowPixels::Lost;
        if (windowPixels == WindowPixels::Lost)
            std::fprintf(stderr, "renderer: the window does not keep its pixels between frames; drawing each frame whole\n");
        Invalidate();  // the marked pixel, and anything the window lost
    }
    return windowPixels == WindowPixels::Kept;
}

void GlRenderer::MarkWindowPixel() {
    // Whether the window keeps its pixels from one frame to the next is
    // seen once: the bottom-left pixel's lowest red bit is flipped after a
    // frame and looked for before the next (a window that hands back an
    // older or a cleared buffer does not have it).
    if (!PartialRedrawWanted() || windowPixels != WindowPixels::Unknown) return;
    // The pixel goes in by a copy: a one-pixel clear would be a draw to a
    // software rasteriser, whose shader state it builds in the menu's frame.
    const std::uint32_t pixel = ReadWindowPixel();
    std::vector<std::uint8_t> bytes(4);
    std::memcpy(bytes.data(), &pixel, 4);
    bytes[0] ^= 1u;
    LaunchPicture::PutInWindow(dialect, PixelRect{0, 0, 1, 1}, std::move(bytes));
    markedPixel = ReadWindowPixel();
    windowPixels = WindowPixels::Marked;
}

void GlRenderer::SortCameras(RenderScene& scene) {
    // By depth, ties in enable order (sorted here: a stable sort would allocate).
    cameraOrder.assign(scene.Cameras().begin(), scene.Cameras().end());
    std::sort(cameraOrder.begin(), cameraOrder.end(), [&](const Camera* a, const Camera* b) {
        // The position lookup runs only for equal depths, and there are few cameras. It makes the
        // order fully defined, so cameras of the same depth do not swap between frames.
        if (a->depth != b->depth) return a->depth < b->depth;
        return std::find(scene.Cameras().begin(), scene.Cameras().end(), a) <
               std::find(scene.Cameras().begin(), scene.Cameras().end(), b);
    });
}

// Turns the drawable renderers into items: which mesh to draw at which level of detail, the
// instance data, bounds for culling and damage, a sort key and two hashes. The item list is
// rebuilt from nothing, and later steps name items by their index in it.
void GlRenderer::Gather(RenderScene& scene, const Camera* main, bool shadows) {
    items.clear();
    // Lowered below by each item that can receive shadows. If none does, the huge value stays and
    // ShadowOnScreen gets a sweep of length zero.
    lowestReceiver = std::numeric_limits<float>::max();
    // How many pixels a unit at a given depth covers, for picking coarser meshes.
    glm::vec3 eye(0.0f), forward(0.0f, 0.0f, 1.0f);
    float pixelsAtUnitDepth = 0.0f;
    if (main) {
        eye = main->GetTransform().Position();
        forward = main->GetTransform().Forward();
        // Pixels that one unit covers at depth 1, or at every depth for an orthographic camera.
        // With a 60 degree view and 600 rows this is 600 / (2 * 0.577), about 520, so a unit at
        // depth 10 covers 52 pixels. Without a main camera it stays 0 and shapes keep their
        // authored detail.
        pixelsAtUnitDepth = main->orthographic
                                ? static_cast<float>(sceneHeight) / (2.0f * std::max(main->orthographicSize, 1e-3f))
                                : static_cast<float>(sceneHeight) /
                                      (2.0f * std::tan(glm::radians(main->fieldOfView) * 0.5f));
    }
    for (MeshRenderer* renderer : scene.MeshRenderers()) {
        const std::shared_ptr<const Mesh>& shared = renderer->SharedMesh();
        // Renderers without triangles make no item, so later code can rely on a mesh with indices.
        if (!shared || shared->indices.empty()) continue;
        const Material& material = renderer->DrawMaterial();
        // Zero alpha hides a transparent material only. An opaque one is drawn whatever its alpha.
        if (material.color.a <= 0.0f && material.transparent) continue;
        const GameObject& object = renderer->GetGameObject();
        Item item{};
        item.instance.model = object.GetTransform().LocalToWorld();
        const float scale = MaxScale(item.instance.model);
        const GlMesh* gl = nullptr;
        bool unitShape = false;
        if (const std::optional<PrimitiveShape>& shape = renderer->Shape()) {
            // Shapes are centred on their origin, `size` across.
            item.centre = glm::vec3(item.instance.model[3]);
            // Half the diagonal of the shape's box, which holds the shape in every orientation:
            // 0.866 for a unit cube.
            item.radius = 0.5f * glm::length(shape->size) * scale;
            float pixelsPerUnit = 0.0f;
            if (main) {
                // Distance along the view direction. When the camera is inside the bounding
                // sphere, or the centre is not beyond the near plane, pixelsPerUnit stays 0 and
                // the shape keeps its full detail.
                const float depth = glm::dot(item.centre - eye, forward);
                if (main->orthographic) pixelsPerUnit = scale * pixelsAtUnitDepth;
                else if (depth > std::max(main->nearClipPlane, item.radius)) pixelsPerUnit = scale * pixelsAtUnitDepth / depth;
            }
            // The light's view has its own scale, so the shadow mesh is chosen apart from the
            // visible one and can have another number of segments.
            const float shadowPixelsPerUnit = shadows ? scale * shadowMap->PixelsPerUnit() : 0.0f;
            if (const std::optional<glm::vec3> stretch = GlLodMeshes::UnitScale(*shape)) {
                // One unit mesh for every size: all of a kind share a draw.
                gl = &meshes.Get(lodMeshes.UnitForScreen(*shape, pixelsPerUnit));
                if (shadows && renderer->castShadows)
                    item.shadowMesh = &meshes.Get(lodMeshes.UnitForScreen(*shape, shadowPixelsPerUnit));
                // The stretch is applied on the right, before the object's own transform, so it
                // acts along the shape's axes. The radius above came from the shape's real size
                // and stays correct.
                item.instance.model = glm::scale(item.instance.model, *stretch);
                item.box = item.instance.model;  // a unit shape spans -0.5..0.5 each way
                unitShape = true;
            } else {
                // A null result means the authored mesh is right already. `gl` then stays null and
                // the block below takes the authored mesh.
                if (std::shared_ptr<const Mesh> coarse = lodMeshes.ForScreen(*shape, pixelsPerUnit))
                    gl = &meshes.Get(coarse);
                // The shadow map sees most things smaller still.
                if (shadows && renderer->castShadows)
                    if (std::shared_ptr<const Mesh> coarse = lodMeshes.ForScreen(*shape, shadowPixelsPerUnit))
                        item.shadowMesh = &meshes.Get(coarse);
            }
        }
        // Also reached by meshes that are not primitive shapes. The centre and radius come from
        // the mesh's real bounds, which need not lie around the origin.
        if (!gl) {
            gl = &meshes.Get(shared);
            item.centre = glm::vec3(item.instance.model * glm::vec4(gl->boundsCenter, 1.0f));
            item.radius = gl->boundsRadius * scale;
        }
        item.mesh = gl;
        // Items without a separate shadow mesh cast with the one that is drawn.
        if (!item.shadowMesh) item.shadowMesh = gl;
        // A box around the bounding sphere, two radii across. It is looser than the unit shapes'
        // own box, but it holds the mesh however that is turned.
        if (!unitShape) item.box = glm::scale(glm::translate(glm::mat4(1.0f), item.centre), glm::vec3(2.0f * item.radius));
        item.instance.color = material.color;
        // The fourth component packs two flags for the shader: 1 for lit and 2 for double sided,
        // so 3 is both.
        item.instance.emission =
            glm::vec4(material.emissionColor, (material.lit ? 1.0f : 0.0f) + (material.doubleSided ? 2.0f : 0.0f));
        item.instance.uvTransform = glm::vec4(material.mainTextureScale, material.mainTextureOffset);
        item.texture = textures.Get(material.mainTexture);
        // Unlit materials take no direct light, which is all a shadow dims:
        // they share the shadowed program (the same pixels) rather than
        // needing one more compiled on the first frame.
        const bool shadowed = shadows && (!material.lit || renderer->receiveShadows);
        // White stands for having no texture, so such items take the variant that does not sample
        // one.
        item.variant = (shadowed ? 1 : 0) + (item.texture != textures.White() ? 2 : 0);
        item.layer = object.layer;
        item.transparent = material.transparent;
        item.doubleSided = material.doubleSided;
        // Transparent items cast no shadow, whatever the renderer asks for.
        item.castShadows = renderer->castShadows && !material.transparent;
        // Variant first (fewest program changes), then small things before
        // big ones (floors last, so early depth tests spare their hidden
        // pixels), in a few classes of size so that a kind's sizes still
        // share a draw.
        const auto size = static_cast<std::uint64_t>(std::clamp(std::floor(std::log2(item.radius)) + 4.0f, 0.0f, 15.0f));
        // From the top: two bits of variant, one for double sided, the size class from bit 48,
        // sixteen bits of texture name from bit 32, then the vertex array. A radius of 0.5 falls
        // in class -1 + 4 = 3 and a radius of 100 in class 6 + 4 = 10; zero ends in class 0
        // through the clamp. Neighbours with equal keys become one instanced draw in DrawItems, so
        // what separates two draws belongs in here.
        item.key = (static_cast<std::uint64_t>(item.variant) << 62) |
                   (static_cast<std::uint64_t>(item.doubleSided) << 61) | (size << 48) |
                   (static_cast<std::uint64_t>(item.texture & 0xFFFFu) << 32) | gl->vertexArray;
        // Everything the item is drawn with, to tell when its pixels change.
        const std::uint64_t state[3] = {item.key, static_cast<std::uint64_t>(gl->indexCount),
                                        (static_cast<std::uint64_t>(item.layer) << 2) |
                                            (item.transparent ? 2u : 0u) | (item.castShadows ? 1u : 0u)};
        // Two frames with the same hash mean the same pixels from this item, apart from what
        // FrameKey covers and the shadows on it, which are hashed on their own.
        item.hash = DamageGrid::Hash(&item.instance, sizeof(item.instance), DamageGrid::Hash(state, sizeof(state)));
        // What its shadow depends on: where it is and its shape, not its colours.
        const std::uint64_t shadowShape[2] = {static_cast<std::uint64_t>(item.shadowMesh->vertexArray),
                                              static_cast<std::uint64_t>(item.shadowMesh->indexCount)};
        // The salt keeps an item and its shadow apart: both hashes are put into the same damage
        // grid.
        item.shadowHash = DamageGrid::Hash(&item.instance.model, sizeof(item.instance.model),
                                           DamageGrid::Hash(shadowShape, sizeof(shadowShape), kShadowSalt));
        // The lowest point of the shadowed items, as the centre's height less the half height of
        // the box. ShadowOnScreen need not follow a shadow below it.
        if (item.variant & 1) lowestReceiver = std::min(lowestReceiver, item.box[3][1] - HalfExtents(item.box).y);
        items.push_back(item);
    }
}

// Brings the shadow map up to date with as little drawing as possible: nothing when the casters
// are unchanged, just the part around moving casters when the still layer holds, and the whole map
// otherwise. Hashes of what each step saw are kept for the next frame's decision.
bool GlRenderer::DrawShadows() {
    const Frustum frustum(lightViewProj);
    shadowOrder.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i)
        if (items[i].castShadows && frustum.Sees(items[i].centre, items[i].radius)) shadowOrder.push_back(i);
    // Grouped by shadow mesh, so that DrawCasters can draw a run in one call. The index settles
    // ties and makes the order repeatable.
    std::sort(shadowOrder.begin(), shadowOrder.end(), [&](std::uint32_t a, std::uint32_t b) {
        return items[a].shadowMesh->vertexArray != items[b].shadowMesh->vertexArray
                   ? items[a].shadowMesh->vertexArray < items[b].shadowMesh->vertexArray
                   : a < b;
    });
    stats.shadowCasters = static_cast<int>(shadowOrder.size());

    // Casters that have not changed for a while go into the still layer,
    // drawn again only when that set changes; the rest are drawn over a copy
    // of it each frame. The whole map is kept while no caster changes.
    const std::uint64_t light = DamageGrid::Hash(&lightViewProj, sizeof(lightViewProj));
    // Caster hashes are added up, so the sum does not depend on their order. Both sums start from
    // the light's matrix: when the light or the fitted area moves, both the map and the still
    // layer count as changed.
    std::uint64_t all = light, still = light;
    stillCasters.clear();
    movingCasters.clear();
    for (std::uint32_t i : shadowOrder) {
        const std::uint64_t hash = items[i].shadowHash;
        // See counts the frames in which this hash has turned up. With a limit of 3, a caster
        // joins the still layer when the count reaches 4, and a limit of 0 turns the layer off. A
        // moved caster has a new hash and starts over.
        const int frames = casterSteadiness.See(hash);
        all += hash;
        if (settings.stillShadowFrames > 0 && frames > settings.stillShadowFrames) {
            still += hash;
            stillCasters.push_back(i);
        } else {
            movingCasters.push_back(i);
        }
    }
    // Ends the count before the early return below. Otherwise casters would not age on the frames
    // that keep the map.
    casterSteadiness.EndFrame();
    // A map kept since before its casters stood still has no still layer yet:
    // it is drawn once more to make one.
    if (shadowMapFilled && all == shadowMapCasters && (stillShadowsInMap || stillCasters.empty())) return true;
    shadowMapCasters = all;
    shadowMapFilled = true;

    // With nothing standing still, the map is drawn directly. Resetting movingArea records that
    // the map was not built over a still layer, so the next frame with one copies it whole.
    if (stillCasters.empty()) {
        shadowMap->Begin();
        DrawCasters(movingCasters);
        movingArea.reset();
        stillShadowsInMap = false;
    } else {
        bool wholeMap = !movingArea;
        // The layer is redrawn when its set of casters or the light has changed. The copy must
        // then cover the whole map, as any part of the old one may differ.
        if (!stillLayerFilled || still != stillLayerCasters) {
            shadowMap->BeginStill();
            DrawCasters(stillCasters);
            stillShadowHashes.clear();
            for (std::uint32_t i : stillCasters) stillShadowHashes.push_back(items[i].shadowHash);
            // Sorted for the binary search in ShadowIsStill.
            std::sort(stillShadowHashes.begin(), stillShadowHashes.end());
            stillLayerCasters = still;
            stillLayerFilled = true;
            wholeMap = true;
            ++stats.shadowPasses;
        }
        // Outside where the moving casters were and are, the map still
        // holds the still layer: only that part is copied and drawn again.
        const int size = shadowMap->Size();
        PixelRect area;
        for (std::uint32_t i : movingCasters) area = area.Union(BoxOn(lightViewProj, items[i].box, size, size));
        // A caster that moved from x 10..20 to 15..25 needs 10..25: the old place gets the still
        // layer back and the new place gets the caster. The area stored next is the new one alone,
        // since that is what the following frame has to wipe.
        const PixelRect update = wholeMap ? PixelRect{0, 0, size, size} : area.Union(*movingArea);
        movingArea = area;
        shadowMap->BeginFromStill(update.x0, update.y0, update.x1, update.y1);
        // The casters are cut to the rectangle that was just copied. The scissor is switched off
        // afterwards, because it would also cut later clears.
        glEnable(GL_SCISSOR_TEST);
        glScissor(update.x0, update.y0, update.x1 - update.x0, update.y1 - update.y0);
        DrawCasters(movingCasters);
        glDisable(GL_SCISSOR_TEST);
        stillShadowsInMap = true;
    }
    ++stats.shadowPasses;
    return true;
}

// Draws depth only, into the target its caller has begun. The list must be grouped by shadow mesh,
// which both caster lists inherit from shadowOrder. An empty list leaves the target as it was
// begun.
void GlRenderer::DrawCasters(const std::vector<std::uint32_t>& casters) {
    if (casters.empty()) return;
    shadowProgram.Use();
    glUniformMatrix4fv(shadowViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // With culling off both sides of a surface cast, so open shapes such as planes throw a shadow
    // from either side.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the light, more so on steep slopes, so that
    // surfaces do not shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    UploadInstances(casters);
    std::size_t first = 0;
    for (std::size_t k = 0; k < casters.size(); ++k) {
        const GlMesh* m = items[casters[k]].shadowMesh;
        // A run ends where the next caster has another mesh. For meshes A, A, B the first pass is
        // skipped, the second draws two instances from 0 and the third draws one from 2.
        if (k + 1 < casters.size() && items[casters[k + 1]].shadowMesh == m) continue;
        glBindVertexArray(m->vertexArray);
        GlMeshCache::BindInstances(instanceBuffer, sizeof(Instance), first);
        glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(k + 1 - first));
        ++stats.shadowDraws;
        first = k + 1;
    }
    // Colour writes come back on, as later drawing and colour clears depend on them.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

PixelRect GlRenderer::SceneRegion(const PixelRect& region) const {
    // The scene's texels a window region samples when stretched (bilinear:
    // one more each way).
    const PixelRect texels = region.Scaled(static_cast<float>(sceneWidth) / static_cast<float>(screenWidth),
                                           static_cast<float>(sceneHeight) / static_cast<float>(screenHeight));
    // In a window 800 wide over a scene of 400, the columns 100 to 200 become 50 to 100 and, with
    // the margin, 49 to 101. The intersection keeps the margin inside the target.
    return PixelRect{texels.x0 - 1, texels.y0 - 1, texels.x1 + 1, texels.y1 + 1}.Intersection(
        PixelRect{0, 0, sceneWidth, sceneHeight});
}

// The way back to window pixels. After SceneRegion's margin it gives more than the region that
// went in: 49 to 101 becomes 98 to 202. Items touching the margin are thus drawn too.
PixelRect GlRenderer::WindowRegion(const PixelRect& inScene) const {
    return inScene.Scaled(static_cast<float>(screenWidth) / static_cast<float>(sceneWidth),
                          static_cast<float>(screenHeight) / static_cast<float>(sceneHeight));
}

// Takes pixels of whichever target is bound. A region that fills the window or the scene target
// turns the test off, which can save the driver work.
void GlRenderer::Scissor(const PixelRect& region) const {
    if (region == PixelRect{0, 0, screenWidth, screenHeight} ||
        (scaledScene && region == PixelRect{0, 0, sceneWidth, sceneHeight})) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0);
}

void GlRenderer::DrawRegions() {
    if (scaledScene) {
        // The scene where it changed, then the window where anything did
        // (one switch of target each way): the scene stretched over every
        // region of the window at once, then the quads over it region by
        // region (the regions do not overlap, so none blends twice).
        sceneTarget.Bind(sceneWidth, sceneHeight);
        StartSceneRegions(PrepareStillLayer());
        for (std::size_t r = 0; r < sceneRegions.size(); ++r) {
            const RegionStart start = regionStarts[r];
            if (start != RegionStart::Fresh) RestoreOverlaps(r);
            const PixelRect texels = SceneRegion(sceneRegions[r]);
            if (start == RegionStart::Copied) DrawStillUnderShadows(texels);
            Scissor(texels);
            DrawScene(WindowRegion(texels), start != RegionStart::Fresh, start == RegionStart::Copied);
        }
        if (!windowRegions.empty()) sceneTarget.Present(screenWidth, screenHeight, windowRegions);
        for (const PixelRect& region : windowRegions) {
            Scissor(region);
            DrawWindowQuads(region);
        }
    } else {
        BindMultisampleTarget();
        glViewport(0, 0, screenWidth, screenHeight);
        for (const PixelRect& region : windowRegions) {
            Scissor(region);
            DrawScene(region, false, false);
            DrawWindowQuads(region);
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

// The first camera in depth order decides what the scene starts from.
bool GlRenderer::FirstCameraClearsColour() const {
    return !cameraLists.empty() && cameraLists.front().camera->clearFlags == CameraClearFlags::SolidColor;
}

glm::vec4 GlRenderer::SceneClearColour() const {
    // The first camera's clear, or black under a camera that clears nothing.
    const glm::vec4 colour = FirstCameraClearsColour() ? cameraLists.front().camera->clearColor : glm::vec4(0.0f);
    // Alpha is fixed at 1, whatever the camera's colour holds, so that the scene's target stays
    // opaque.
    return {colour.r, colour.g, colour.b, 1.0f};
}

void GlRenderer::StartSceneRegions(bool stillLayer) {
    // Every region at once, before anything is drawn into the target: the
    // textures are written directly, which waits for drawing that uses them.
    // A region starts from the still layer where moving shadows leave most
    // of it as the layer holds it, else from a clear target.
    glDisable(GL_SCISSOR_TEST);
    const glm::vec4 colour = SceneClearColour();
    regionStarts.clear();
    for (const PixelRect& region : sceneRegions) {
        const PixelRect texels = SceneRegion(region);
        const int x = texels.x0, y = texels.y0, w = texels.x1 - texels.x0, h = texels.y1 - texels.y0;
        // A copy pays when at most half of it must be drawn again. For a region of 10000 texels,
        // patches of 5000 still copy and patches of 5001 clear.
        if (stillLayer && 2 * ShadowPatches(texels) <= texels.Area()) {
            sceneTarget.CopyFromStill(x, y, w, h);
            regionStarts.push_back(RegionStart::Copied);
        } else {
            // When the target cannot clear a rectangle directly, the region is marked Fresh and
            // DrawScene clears it later in the ordinary way.
            regionStarts.push_back(sceneTarget.Clear(x, y, w, h, &colour[0]) ? RegionStart::Cleared
                                                                              : RegionStart::Fresh);
        }
    }
}

// Leaves the patches in shadowPatches and returns their summed area. Each call overwrites the
// list, so a caller that wants one region's patches must ask for them again, as
// DrawStillUnderShadows does.
long long GlRenderer::ShadowPatches(const PixelRect& texels) {
    shadowPatches.clear();
    for (const PixelRect& shadow : movingShadows) {
        const PixelRect patch = SceneRegion(shadow).Intersection(texels);
        if (!patch.Empty()) AddToRectangles(shadowPatches, patch, kMaxShadowPatches);
    }
    return TotalArea(shadowPatches);
}

void GlRenderer::RestoreOverlaps(std::size_t region) {
    // A region drawn over an earlier one would blend its transparent things
    // twice where they overlap: there it starts afresh.
    const PixelRect texels = SceneRegion(sceneRegions[region]);
    const glm::vec4 colour = SceneClearColour();
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    // Only earlier regions have drawn anything yet. Overlaps with later ones are handled when
    // their turn comes.
    for (std::size_t earlier = 0; earlier < region; ++earlier) {
        const PixelRect overlap = texels.Intersection(SceneRegion(sceneRegions[earlier]));
        if (overlap.Empty()) continue;
        // The overlap gets the start its region had: the still layer again for a copied one, the
        // clear colour and depth for a cleared one.
        if (regionStarts[region] == RegionStart::Copied) {
            glDisable(GL_SCISSOR_TEST);
            sceneTarget.CopyFromStill(overlap.x0, overlap.y0, overlap.x1 - overlap.x0, overlap.y1 - overlap.y0);
        } else {
            Scissor(overlap);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
    }
}

// Returns whether the scene's regions may start from the still layer, after redrawing or mending
// it as needed. The answer is false when there is nothing to keep, or when keeping it would not
// pay in this frame.
bool GlRenderer::PrepareStillLayer() {
    // Only for a scene redrawn in part, for the first camera's still items,
    // and with a shadow map whose still layer holds what those items show.
    const bool wanted = !cameraLists.empty() && !cameraLists.front().stillOpaque.empty() &&
                        (!shadowsDrawn || stillShadowsInMap);
    // Without a usable layer the flag is dropped, so that an outdated picture is not mended later
    // on.
    if (!wanted) {
        stillSceneFilled = false;
        return false;
    }
    const bool whole = sceneRegions.size() == 1 && sceneRegions.front() == PixelRect{0, 0, screenWidth, screenHeight};
    const CameraList& list = cameraLists.front();
    // The layer is lit and shadowed, so besides the frame's common state the set of still casters
    // decides whether its pixels hold.
    const std::uint64_t key = DamageGrid::Mix(FrameKey(), shadowsDrawn ? stillLayerCasters : 0);
    nextLayerEntries.clear();
    // Hash and rectangle of each still item. Sorting by hash makes the comparison independent of
    // the draw order and lets FindLayerMends walk both lists side by side.
    for (std::uint32_t i : list.stillOpaque) nextLayerEntries.push_back({items[i].hash, items[i].rect});
    std::sort(nextLayerEntries.begin(), nextLayerEntries.end(),
              [](const LayerEntry& a, const LayerEntry& b) { return a.hash < b.hash; });
    const bool fresh = !stillSceneFilled || key != stillSceneKey;
    if (fresh || !SameLayerEntries()) {
        // Drawing the layer whole costs a whole frame of still things: not
        // on a frame that is drawn whole anyway.
        const bool mend = !fresh && FindLayerMends();
        // In a frame drawn whole, the layer is built only if mending is enough. The same way out
        // serves a layer target that cannot be bound; the scene's target is bound again because
        // the caller goes on drawing into it.
        if ((whole && !mend) || !sceneTarget.BindStill()) {
            stillSceneFilled = false;
            sceneTarget.Bind(sceneWidth, sceneHeight);
            return false;
        }
        if (!mend) layerMends.assign(1, PixelRect{0, 0, sceneWidth, sceneHeight});
        // Uses the still half of the shadow map, so that moving shadows do not get baked into the
        // layer.
        DrawStillItems(layerMends, shadowsDrawn ? shadowMap->StillTexture() : 0);
        glDisable(GL_SCISSOR_TEST);
        sceneTarget.Bind(sceneWidth, sceneHeight);
        // The new list becomes the record of what the layer holds. Swapping lets both vectors keep
        // their storage.
        layerEntries.swap(nextLayerEntries);
        stillSceneKey = key;
        stillSceneFilled = true;
        if (mend) stats.stillLayerMends = static_cast<int>(layerMends.size());
        else ++stats.stillLayerDraws;
    }
    stats.stillItems = static_cast<int>(list.stillOpaque.size());
    return true;
}

// Compares hashes alone: the rectangle follows from the item and the camera, and the camera is
// part of the key.
bool GlRenderer::SameLayerEntries() const {
    return std::equal(layerEntries.begin(), layerEntries.end(), nextLayerEntries.begin(), nextLayerEntries.end(),
                      [](const LayerEntry& a, const LayerEntry& b) { return a.hash == b.hash; });
}

bool GlRenderer::FindLayerMends() {
    // The items that left the layer and those that joined it, where they
    // were and are: both lists are sorted by hash, and equal hashes are
    // drawn the same, so what is in only one list is what changed.
    layerMends.clear();
    const auto mend = [&](const LayerEntry& entry) {
        if (!entry.rect.Empty()) AddToRectangles(layerMends, SceneRegion(entry.rect), kMaxLayerMends);
    };
    std::size_t a = 0, b = 0;
    while (a < layerEntries.size() || b < nextLayerEntries.size()) {
        // The smaller hash is missing from the other list. For {3, 7, 9} against {3, 8, 9}, 3 is
        // passed over, 7 is mended where it was, 8 where it is, and 9 is passed over. When one
        // list ends, the remainder of the other is mended.
        if (b == nextLayerEntries.size() || (a < layerEntries.size() && layerEntries[a].hash < nextLayerEntries[b].hash)) {
            mend(layerEntries[a++]);
        } else if (a == layerEntries.size() || nextLayerEntries[b].hash < layerEntries[a].hash) {
            mend(nextLayerEntries[b++]);
        } else {
            ++a, ++b;
        }
    }
    // Past half the layer, drawing it whole costs about the same.
    return 2 * TotalArea(layerMends) <= static_cast<long long>(sceneWidth) * sceneHeight;
}

// Draws into the bound target, whether that is the layer or the scene. The first camera's list
// must exist. Each rectangle is cleared and drawn again from nothing.
void GlRenderer::DrawStillItems(const std::vector<PixelRect>& rects, GLuint shadowTexture) {
    // Drawn in the order and with the items the whole layer has, so that
    // each rectangle holds what drawing them everywhere gives there.
    const CameraList& list = cameraLists.front();
    const glm::vec4 colour = SceneClearColour();
    for (const PixelRect& rect : rects) {
        Scissor(rect);
        glClearColor(colour.r, colour.g, colour.b, colour.a);
        // The clear below touches depth only while depth writes are on.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        BeginOpaque(list, shadowTexture);
        // Items are tested in window pixels, so the rectangle is turned back from texels before
        // they are picked.
        DrawItems(list.stillOpaque, WindowRegion(rect));
    }
}

// The patches are computed again for this region, because StartSceneRegions went over the regions
// after it as well and left the last one's in the list.
void GlRenderer::DrawStillUnderShadows(const PixelRect& texels) {
    ShadowPatches(texels);
    DrawStillItems(shadowPatches, shadowMap->Texture());
}

// `scene` is in window pixels, while the scissor set by the caller is in those of the target.
// `clearedAhead` says the region already has its start, and `stillDrawn` that the first camera's
// still items are there too.
void GlRenderer::DrawScene(const PixelRect& scene, bool clearedAhead, bool stillDrawn) {
    // Under a first camera that clears nothing the scene starts black.
    if (!clearedAhead && !FirstCameraClearsColour()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Just the first camera leaves out its clear when the region was prepared ahead. Those after
    // it clear as their flags say, since that falls between the drawing of two cameras.
    for (std::size_t c = 0; c < cameraLists.size(); ++c)
        if (cameraLists[c].scenePass) DrawCamera(cameraLists[c], scene, !clearedAhead || c > 0, stillDrawn && c == 0);
}

// Draws the quads that go on top of the scene, in the window's full resolution. Depth writes are
// off because the quads are blended in order, and are turned on again for the next clear.
void GlRenderer::DrawWindowQuads(const PixelRect& region) {
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (scaledScene) {
        // Over a stretched scene nothing is depth tested: the window has no depth of the scene.
        glDisable(GL_DEPTH_TEST);
        for (const CameraList& list : cameraLists) DrawQuads(list.overlays, list.viewProj, region);
    } else {
        // Drawn at the near plane with the depth test of the world's quads,
        // so that both share one compiled pipeline.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
    }
    DrawQuads(screenQuads, screenViewProj, region);
    glDepthMask(GL_TRUE);
}

// Starts a pass and sets the whole state for opaque meshes. Unit 0 is left active because
// DrawItems binds textures without choosing a unit, and culling is left on because DrawItems
// assumes so. Render has set clockwise as the front.
void GlRenderer::BeginOpaque(const CameraList& list, GLuint shadowTexture) {
    BeginPass(list.viewProj);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glActiveTexture(GL_TEXTURE0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

// Draws one camera's part of the region in four stages: opaque meshes, world canvases, transparent
// meshes, then texts and particles. The later stages test against the depth of the opaque ones
// without writing their own.
void GlRenderer::DrawCamera(const CameraList& list, const PixelRect& scene, bool clear, bool stillDrawn) {
    const Camera& camera = *list.camera;
    ++stats.cameraPasses;
    glDepthMask(GL_TRUE);
    if (clear && camera.clearFlags == CameraClearFlags::SolidColor) {
        glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1.0f);
        // The clears are held to the region by the scissor. Depth writes were turned on just
        // above, without which the depth would stay.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (clear && camera.clearFlags == CameraClearFlags::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    // Opaque meshes grouped by state, then transparent ones back to front.
    BeginOpaque(list, shadowsDrawn ? shadowMap->Texture() : 0);
    if (!stillDrawn) DrawItems(list.stillOpaque, scene);
    DrawItems(list.opaque, scene);
    Mark(GlFrameStats::Opaque);

    // From here on things are blended, so they must not hide what is drawn behind them later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    DrawQuads(list.worldCanvases, list.viewProj, scene);
    Mark(GlFrameStats::WorldQuads);

    glEnable(GL_BLEND);
    // Set again after the quads, which blend premultiplied colours. Transparent meshes give plain
    // colours, so the source is weighted by its alpha. The alpha channel has factors of its own
    // and ends as proper coverage.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // DrawItems expects culling to be on when it starts.
    glEnable(GL_CULL_FACE);
    DrawItems(list.transparent, scene);
    glDisable(GL_CULL_FACE);

    // 3D texts and particles, blended over the scene.
    DrawQuads(list.blended, list.viewProj, scene);
    Mark(GlFrameStats::Blended);
    glDepthMask(GL_TRUE);
}

// A new number tells the programs that their uniforms are out of date. It is raised even when the
// matrix is the same, which costs an upload but no comparison.
void GlRenderer::BeginPass(const glm::mat4& viewProj) {
    ++pass;
    passViewProj = viewProj;
}

// Sorts the items and builds the quads for each camera. Items go by index into still, moving and
// transparent lists; the quads become three segments that other methods know by number. The lists
// keep their storage from frame to frame.
void GlRenderer::GatherCameraLists(World& world) {
    const float aspect = Camera::AspectOf(world.GetScreen());
    cameraLists.resize(cameraOrder.size());
    for (std::size_t c = 0; c < cameraOrder.size(); ++c) {
        Camera& camera = *cameraOrder[c];
        CameraList& list = cameraLists[c];
        list.camera = &camera;
        list.viewProj = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
        list.stillOpaque.clear();
        list.opaque.clear();
        list.transparent.clear();
        const glm::vec3 eye = camera.GetTransform().Position();
        const glm::vec3 forward = camera.GetTransform().Forward();
        const Frustum frustum(list.viewProj);
        sorted.clear();
        for (std::uint32_t i = 0; i < items.size(); ++i) {
            Item& item = items[i];
            if (!camera.DrawsLayer(item.layer)) continue;
            if (!frustum.Sees(item.centre, item.radius)) {
                ++stats.culled;
                continue;
            }
            // The union over the cameras that see the item. It starts empty in Gather, so an item
            // no camera sees stays empty and FindDamage passes over it.
            item.rect = item.rect.Union(BoxOnScreen(list.viewProj, item.box));
            // Transparent items need their distance for sorting; opaque ones are ordered by key
            // instead.
            if (item.transparent) sorted.push_back({glm::dot(item.centre - eye, forward), i});
            else list.opaque.push_back(i);
        }
        // Equal keys end up side by side, which DrawItems needs for instancing. The index makes
        // the order the same in each frame.
        std::sort(list.opaque.begin(), list.opaque.end(), [&](std::uint32_t a, std::uint32_t b) {
            return items[a].key != items[b].key ? items[a].key < items[b].key : a < b;
        });
        // The still layer begins from a clear colour, so a first camera that does not clear to one
        // cannot use it. A setting of 0 turns the layer off.
        if (c == 0 && settings.stillSceneFrames > 0 && camera.clearFlags == CameraClearFlags::SolidColor)
            SplitStill(list);
        // Farthest first, so that nearer surfaces blend over those behind. Equal depths fall back
        // on the index, which keeps them from flickering.
        std::sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
            return a.depth != b.depth ? a.depth > b.depth : a.item < b.item;
        });
        for (const Sorted& s : sorted) list.transparent.push_back(s.item);

        // The camera's quads: a scaled scene draws world-space canvases and
        // 3D texts later, sharp, over the stretched scene.
        passViewProj = list.viewProj;
        if (!scaledScene) AddWorldCanvases(world, camera);
        list.worldCanvases = quads.EndSegment();
        if (!scaledScene) AddTexts3D(world, camera);
        for (const ParticleSystem* system : particleSystems)
            if (camera.DrawsLayer(system->GetGameObject().layer)) AddParticles(*system, camera);
        list.blended = quads.EndSegment();
        // With a scaled scene these quads form the overlays instead, and the first segment was
        // closed empty. With an unscaled scene it is the overlays that are empty. Every camera
        // thus has the same three segments.
        if (scaledScene) {
            AddWorldCanvases(world, camera);
            AddTexts3D(world, camera);
        }
        list.overlays = quads.EndSegment();
    }
    // Closes the count once per frame, after the first camera's items have been seen.
    itemSteadiness.EndFrame();
}

void GlRenderer::SplitStill(CameraList& list) {
    // Opaque items unchanged for a while stand still (under the first camera,
    // which starts the scene from its clear colour).
    std::size_t moving = 0;
    // Compacts the list in place: moving items slide down over the gaps that still ones leave. The
    // write position cannot pass the read position, and both lists keep the sorted order that
    // instancing needs.
    for (std::uint32_t i : list.opaque) {
        if (itemSteadiness.See(items[i].hash) > settings.stillSceneFrames) list.stillOpaque.push_back(i);
        else list.opaque[moving++] = i;
    }
    list.opaque.resize(moving);
}

// Overlays are left out, as they go to the window and not into the scene.
bool GlRenderer::DrawsIntoScene(const CameraList& list) const {
    return !list.stillOpaque.empty() || !list.opaque.empty() || !list.transparent.empty() ||
           !quads.GetSegment(list.worldCanvases).Empty() || !quads.GetSegment(list.blended).Empty();
}

void GlRenderer::FindScenePasses() {
    // A camera that draws nothing into the scene matters only by its clear:
    // a colour clear always, a depth clear when a later camera draws before
    // clearing depth itself (a UI camera over an empty scene pass is skipped).
    for (std::size_t c = 0; c < cameraLists.size(); ++c) {
        CameraList& list = cameraLists[c];
        list.scenePass = list.camera->clearFlags == CameraClearFlags::SolidColor || DrawsIntoScene(list);
        // Looks ahead until a camera clears for itself or draws. If an empty depth-clearing camera
        // is followed by one that clears nothing and has meshes, its pass is kept, since those
        // meshes count on the cleared depth.
        for (std::size_t later = c + 1; !list.scenePass && later < cameraLists.size(); ++later) {
            if (cameraLists[later].camera->clearFlags != CameraClearFlags::Nothing) break;
            list.scenePass = DrawsIntoScene(cameraLists[later]);
        }
    }
}

void GlRenderer::GatherScreenQuads(World& world) {
    // Screen-space canvases over everything, in pixels with the origin at the bottom left.
    screenViewProj =
        glm::ortho(0.0f, static_cast<float>(screenWidth), 0.0f, static_cast<float>(screenHeight), -1.0f, 1.0f);
    // The projection would put z = 0 at depth 0. An offset of -1 moves the canvases to the near
    // plane, where they pass the depth test over the scene.
    screenViewProj[3][2] = -1.0f;
    // PixelLength reads this matrix while the canvases are added, so it must be set first.
    passViewProj = screenViewProj;
    // Tells AddImage that the corners it computes are window pixels, which its shortcuts for flat
    // and rounded panels depend on.
    drawingScreenCanvases = true;
    if (EventSystem* events = world.FindSystem<EventSystem>())
        for (Canvas* canvas : events->Canvases())
            if (canvas->renderMode == RenderMode::ScreenSpaceOverlay) AddCanvas(*canvas);
    drawingScreenCanvases = false;
    screenQuads = quads.EndSegment();
}

// Hashes the state that is common to the whole frame. Anything left out here must show up in the
// hash of an item, a shadow or a quad, or a change to it would leave old pixels standing.
std::uint64_t GlRenderer::FrameKey() const {
    // Everything that changes every pixel of the window at once.
    struct {
        int sizes[4];
        int flags[4];
        float shadow[2];
        glm::vec3 light[2];
        glm::vec3 ambient;
    } frameState{};
    // The structure starts zeroed, so a frame without a light or a shadow map hashes the same
    // values each time.
    frameState.sizes[0] = screenWidth;
    frameState.sizes[1] = screenHeight;
    frameState.sizes[2] = sceneWidth;
    frameState.sizes[3] = sceneHeight;
    frameState.flags[0] = shadowsDrawn ? 1 : 0;
    frameState.flags[1] = settings.shadowTaps;
    // A picture or glyph added to an atlas changes the key, and with it the whole frame.
    frameState.flags[2] = static_cast<int>(sprites.PictureCount());
    frameState.flags[3] = static_cast<int>(glyphs.GlyphCount());
    frameState.shadow[0] = settings.shadowStrength;
    frameState.shadow[1] = shadowMap ? static_cast<float>(shadowMap->Size()) : 0.0f;
    if (frameLight) {
        frameState.light[0] = frameLight->Direction();
        frameState.light[1] = frameLight->color * frameLight->intensity;
    }
    frameState.ambient = ambient;
    std::uint64_t key = DamageGrid::Hash(&frameState, sizeof(frameState));
    key = DamageGrid::Hash(&lightViewProj, sizeof(lightViewProj), key);
    // Each hash is fed into the next, so the order of the cameras counts as well as their
    // contents.
    for (const CameraList& list : cameraLists) {
        const Camera& camera = *list.camera;
        const struct {
            glm::vec4 clearColor;
            std::uint32_t cullingMask;
            int clearFlags;
        } cameraState{camera.clearColor, camera.cullingMask, static_cast<int>(camera.clearFlags)};
        key = DamageGrid::Hash(&list.viewProj, sizeof(list.viewProj), key);
        key = DamageGrid::Hash(&cameraState, sizeof(cameraState), key);
    }
    return key;
}

PixelRect GlRenderer::BoxOnScreen(const glm::mat4& viewProj, const glm::mat4& box) const {
    return BoxOn(viewProj, box, screenWidth, screenHeight);
}

PixelRect GlRenderer::BoxOn(const glm::mat4& viewProj, const glm::mat4& box, int width, int height) {
    // The unit cube's corners through both matrices at once: the centre and
    // half of each edge, in clip space.
    const glm::mat4 toClip = viewProj * box;
    glm::vec4 corners[8];
    BoxCorners(toClip[3], {0.5f * toClip[0], 0.5f * toClip[1], 0.5f * toClip[2]}, corners);
    return ClipPointsOn(corners, 8, width, height);
}

void GlRenderer::BoxCorners(const glm::vec4& centre, const glm::vec4 (&halfEdges)[3], glm::vec4* corners) {
    for (int i = 0; i < 8; ++i)
        corners[i] = centre + (i & 1 ? halfEdges[0] : -halfEdges[0]) + (i & 2 ? halfEdges[1] : -halfEdges[1]) +
                     (i & 4 ? halfEdges[2] : -halfEdges[2]);
}

PixelRect GlRenderer::PointsOnScreen(const glm::mat4& viewProj, const glm::vec3* points, int count) const {
    return PointsOn(viewProj, points, count, screenWidth, screenHeight);
}

PixelRect GlRenderer::PointsOn(const glm::mat4& viewProj, const glm::vec3* points, int count, int width, int height) {
    glm::vec4 clip[16];
    PixelRect rect;
    for (int first = 0; first < count; first += 16) {
        const int n = std::min(count - first, 16);
        for (int i = 0; i < n; ++i) clip[i] = viewProj * glm::vec4(points[first + i], 1.0f);
        rect = rect.Union(ClipPointsOn(clip, n, width, height));
    }
    return rect;
}

PixelRect GlRenderer::ClipPointsOn(const glm::vec4* points, int count, int width, int height) {
    const PixelRect window{0, 0, width, height};
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (int i = 0; i < count; ++i) {
        const glm::vec4& clip = points[i];
        if (clip.w <= 1e-4f) return window;  // reaches behind the eye: anywhere
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    // A pixel of margin each way for rounding and edge shading.
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    const glm::vec2 a = glm::clamp((lo * 0.5f + 0.5f) * size, glm::vec2(-1.0f), size + 1.0f);
    const glm::vec2 b = glm::clamp((hi * 0.5f + 0.5f) * size, glm::vec2(-1.0f), size + 1.0f);
    return PixelRect{static_cast<int>(std::floor(a.x)) - 1, static_cast<int>(std::floor(a.y)) - 1,
                     static_cast<int>(std::ceil(b.x)) + 1, static_cast<int>(std::ceil(b.y)) + 1}
        .Intersection(window);
}

// Needs the hashes sorted, as DrawShadows leaves them. While the map is not built over a still
// layer, no shadow counts as still.
bool GlRenderer::ShadowIsStill(const Item& caster) const {
    return stillShadowsInMap &&
           std::binary_search(stillShadowHashes.begin(), stillShadowHashes.end(), caster.shadowHash);
}

PixelRect GlRenderer::ShadowOnScreen(const Item& caster) const {
    // What a caster darkens lies in the prism its box sweeps along the
    // light, widened by the soft edge, and above the lowest receiver: inside
    // the hull of the box and of that box moved down the light far enough to
    // reach below it. A receiver's lookups are a texel and a half off its
    // surface, each bilinear (a texel more), and four taps spread another
    // three quarters: up to four texels away, or three with one tap.
    const glm::vec3 direction = frameLight->Direction();
    const glm::vec3 centre(caster.box[3]);
    const float soft = settings.shadowTaps > 1 ? 4.0f : 3.0f;
    const glm::vec3 half = HalfExtents(caster.box) + soft / std::max(shadowMap->PixelsPerUnit(), 1e-3f);
    const float length = std::max(0.0f, (centre.y + half.y - lowestReceiver) / std::max(-direction.y, 0.05f));
    PixelRect rect;
    for (const CameraList& list : cameraLists) {
        // The box's corners in clip space, then the same moved down the light.
        const glm::mat4& m = list.viewProj;
        glm::vec4 corners[16];
        BoxCorners(m * glm::vec4(centre, 1.0f), {half.x * m[0], half.y * m[1], half.z * m[2]}, corners);
        const glm::vec4 down = m * glm::vec4(direction * length, 0.0f);
        for (int i = 0; i < 8; ++i) corners[i + 8] = corners[i] + down;
        rect = rect.Union(ClipPointsOn(corners, 16, screenWidth, screenHeight));
    }
    return rect;
}

void GlRenderer::FindDamage(bool partial) {
    windowRegions.assign(1, PixelRect{0, 0, screenWidth, screenHeight});
    sceneRegions = windowRegions;
    if (!partial) {
        Invalidate();
        return;
    }
    // The window's changes, and for a scaled scene those of the scene
    // alone: where only what is drawn over it changed, it is stretched
    // again from what its target still holds. The window's grid starts
    // from the scene's and adds what is drawn over the scene.
    DamageGrid& scene = scaledScene ? sceneDamage : damage;
    scene.Begin(screenWidth, screenHeight, FrameKey());
    for (const Item& item : items)
        if (!item.rect.Empty()) scene.AddUnordered(item.rect, item.hash);
    movingShadows.clear();
    if (shadowsDrawn)
        for (std::uint32_t i : shadowOrder) {
            const PixelRect shadow = ShadowOnScreen(items[i]);
            scene.AddUnordered(shadow, items[i].shadowHash);
            if (!ShadowIsStill(items[i])) movingShadows.push_back(shadow);
        }
    // Quads in the order they are drawn.
    for (const CameraList& list : cameraLists) {
        AddQuadDamage(list.worldCanvases, scene);
        AddQuadDamage(list.blended, scene);
    }
    if (scaledScene) damage.BeginFrom(sceneDamage);
    for (const CameraList& list : cameraLists) AddQuadDamage(list.overlays, damage);
    AddScreenQuadDamage();
    if (scaledScene) sceneRegions = sceneDamage.Finish(kMaxRegions, kSceneRectangleCost);
    Disjoint(damage.Finish(kMaxRegions), windowRegions);
    if (!scaledScene) sceneRegions = windowRegions;
}

// Writes into the entries of this segment's quads; Render has sized the list for all of them
// beforehand.
void GlRenderer::PlaceQuads(int segment, const glm::mat4& viewProj) {
    const QuadBatch::Segment& s = quads.GetSegment(segment);
    glm::vec3 corners[4];
    for (std::size_t q = s.firstQuad; q < s.endQuad; ++q) {
        quads.Corners(q, corners);
        quadRects[q] = PointsOnScreen(viewProj, corners, 4);
    }
}

void GlRenderer::AddQuadDamage(int segment, DamageGrid& grid) {
    const QuadBatch::Segment& s = quads.GetSegment(segment);
    for (std::size_t q = s.firstQuad; q < s.endQuad; ++q) grid.AddOrdered(quadRects[q], quads.QuadHash(q));
}

void GlRenderer::AddScreenQuadDamage() {
    const QuadBatch::Segment& s = quads.GetSegment(screenQuads);
    glm::vec3 corners[4];
    for (std::size_t q = s.firstQuad; q < s.endQuad; ++q) {
        if (!quads.Opaque(q)) {
            damage.AddOrdered(quadRects[q], quads.QuadHash(q));
            continue;
        }
        quads.Corners(q, corners);
        damage.AddOpaque(quadRects[q], PaintedPixels(screenViewProj, corners, screenWidth, screenHeight),
                         quads.QuadHash(q));
    }
}

PixelRect GlRenderer::PaintedPixels(const glm::mat4& viewProj, const glm::vec3 (&corners)[4], int width, int height) {
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    glm::vec2 at[4];
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 clip = viewProj * glm::vec4(corners[i], 1.0f);
        if (clip.w <= 1e-4f) return {};
        at[i] = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * size;
    }
    // Bottom left, top left, top right, bottom right: upright when the
    // sides stay on their columns and rows.
    constexpr float kSlack = 1e-2f;
    if (std::abs(at[0].x - at[1].x) > kSlack || std::abs(at[2].x - at[3].x) > kSlack ||
        std::abs(at[0].y - at[3].y) > kSlack || std::abs(at[1].y - at[2].y) > kSlack)
        return {};
    const glm::vec2 lo = glm::min(at[0], at[2]), hi = glm::max(at[0], at[2]);
    // Pixel i is painted when its centre, i + 0.5, lies inside; a centre on
    // an edge, or within the slack of one, is not counted on.
    const auto first = [](float from) { return static_cast<int>(std::ceil(from - 0.5f + kSlack)); };
    const auto end = [](float to) { return static_cast<int>(std::floor(to - 0.5f - kSlack)) + 1; };
    return PixelRect{first(lo.x), first(lo.y), end(hi.x), end(hi.y)}.Intersection(PixelRect{0, 0, width, height});
}

void GlRenderer::AddWorldCanvases(World& world, const Camera& camera) {
    if (EventSystem* events = world.FindSystem<EventSystem>())
        for (Canvas* canvas : events->Canvases()) {
            if (canvas->renderMode != RenderMode::WorldSpace) continue;
            // A canvas tied to a camera belongs to that one alone. Without one it shows in each
            // camera that draws its layer, and is then added once for each.
            const bool mine = canvas->worldCamera ? canvas->worldCamera == &camera
                                                  : camera.DrawsLayer(canvas->GetGameObject().layer);
            if (mine) AddCanvas(*canvas);
        }
}

void GlRenderer::AddTexts3D(World& world, const Camera& camera) {
    if (RenderScene* scene = world.FindSystem<RenderScene>())
        for (Text3D* text : scene->Texts())
            if (camera.DrawsLayer(text->GetGameObject().layer)) AddText3D(*text);
}

// Draws the items of the list that touch `scene`, in window pixels. Neighbours with equal keys
// share one instanced draw. For the transparent list that merges only items that follow one
// another in depth order, so blending stays correct.
void GlRenderer::DrawItems(const std::vector<std::uint32_t>& drawList, const PixelRect& scene) {
    order.clear();
    for (std::uint32_t i : drawList)
        if (items[i].rect.Overlaps(scene)) order.push_back(i);
    if (order.empty()) return;
    // The instances are uploaded in draw order, so a run is a stretch of the buffer starting at
    // runStart.
    UploadInstances(order);
    std::size_t first = 0;
    // Mirrors the state the callers leave: culling enabled. Keeping track of it here saves
    // switching it for each run.
    bool culling = true;
    int variant = -1;
    bool usable = false;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Item& item = items[order[k]];
        if (k + 1 < order.size() && items[order[k + 1]].key == item.key) continue;
        const auto count = static_cast<GLsizei>(k + 1 - first);
        const std::size_t runStart = first;
        // Moved on before the skip below, so that a run whose shader failed still uses up its
        // instances and the next run finds its own.
        first = k + 1;
        if (item.variant != variant) {
            variant = item.variant;
            usable = UseMeshVariant(variant) != nullptr;
        }
        if (!usable) continue;
        if (item.doubleSided == culling) {
            culling = !item.doubleSided;
            if (culling) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
        }
        // The vertex array is bound before its instance attributes are pointed into the buffer,
        // because that setting is stored in the vertex array.
        glBindVertexArray(item.mesh->vertexArray);
        GlMeshCache::BindInstances(instanceBuffer, sizeof(Instance), runStart);
        glBindTexture(GL_TEXTURE_2D, item.texture);
        glDrawElementsInstanced(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++stats.meshDraws;
        stats.instances += count;
        stats.triangles += count * item.mesh->indexCount / 3;
    }
    // Leaves culling as it was found, whichever run came last.
    if (!culling) glEnable(GL_CULL_FACE);
}

void GlRenderer::UploadInstances(const std::vector<std::uint32_t>& drawList) {
    staging.clear();
    for (std::uint32_t i : drawList) staging.push_back(items[i].instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Gives the buffer new storage, so the driver need not wait for draws still reading the old
    // contents. Offsets from an earlier upload are void after this.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging.size() * sizeof(Instance)), staging.data(),
                 GL_STREAM_DRAW);
}

// Draws a segment's quads that touch the region. The segment's quads are in draw order, and the
// callbacks leave out those outside the region or without a usable shader.
void GlRenderer::DrawQuads(int segment, const glm::mat4& viewProj, const PixelRect& region) {
    const QuadBatch::Segment& s = quads.GetSegment(segment);
    if (s.Empty()) return;
    BeginPass(viewProj);
    glActiveTexture(GL_TEXTURE0 + kSpriteUnit);
    // An atlas with nothing in it yet is replaced by the white texture, so that a complete texture
    // is bound to both units.
    glBindTexture(GL_TEXTURE_2D, sprites.PictureCount() ? sprites.Texture() : textures.White());
    glActiveTexture(GL_TEXTURE0 + kGlyphUnit);
    glBindTexture(GL_TEXTURE_2D, glyphs.GlyphCount() ? glyphs.Texture() : textures.White());
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // The quads' colours are blended as premultiplied: the source is added as it is and the
    // background weighted by what alpha leaves.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    stats.quads += static_cast<int>(s.endQuad - s.firstQuad);
    stats.quadDraws += quads.DrawSegment(
        segment, [&](int variant) { return UseQuadVariant(variant) != nullptr; },
        [&](std::size_t quad) { return quadRects[quad].Overlaps(region); });
}

void GlRenderer::AddCanvas(Canvas& canvas) {
    for (Graphic* graphic : canvas.Graphics()) AddGraphic(*graphic);
}

// Invisible graphics add no quads. A graphic that is neither an image nor a text is passed over.
void GlRenderer::AddGraphic(Graphic& graphic) {
    if (graphic.DrawColor().a <= 0.0f) return;
    const glm::mat4& toWorld = graphic.GetRectTransform().LocalToWorldMatrix();
    if (auto* image = dynamic_cast<Image*>(&graphic)) AddImage(*image, toWorld);
    else if (auto* text = dynamic_cast<Text*>(&graphic)) AddText(*text, toWorld);
}

// Makes one quad of an image, or five for a large rounded panel. A fill cuts the quad down, or for
// radial fills hands the shader an angle to cut by.
void GlRenderer::AddImage(Image& image, const glm::mat4& toWorld) {
    const SpriteFrame& frame = sprites.Find(image.sprite);
    Rect rect = image.GetRectTransform().GetRect();
    if (image.preserveAspect && frame.kind == SpriteFrame::Kind::Picture) {
        // A picture is fitted as a centred square: an area of 200 by 100 shows it at 100 by 100,
        // with 50 free on each side.
        const float side = std::min(rect.size.x, rect.size.y);
        rect = Rect{rect.Center() - glm::vec2(side * 0.5f), glm::vec2(side)};
    }
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;

    QuadStyle style;
    style.halfSize = rect.size * 0.5f;
    if (frame.kind == SpriteFrame::Kind::Picture) {
        style.kind = QuadStyle::Sprite;
    } else {
        style.kind = QuadStyle::RoundedRectangle;
        // The radius follows the shorter side up to a cap. A fraction of 0.25 on a side of 40 asks
        // for 10, and a cap of 8 makes it 8.
        style.cornerRadius = std::min(frame.cornerFraction * std::min(rect.size.x, rect.size.y), frame.cornerCap);
    }
    style.gray = std::clamp(image.GetMaterialFloat("_GrayscaleAmount", 0.0f), 0.0f, 1.0f);

    // The part shown, as fractions of the rectangle from its bottom left. Corners and texture
    // coordinates are both derived from it, so a fill uncovers the picture instead of squeezing
    // it.
    glm::vec2 lo(0.0f), hi(1.0f);
    if (image.type == ImageType::Filled) {
        const float amount = image.FillAmount();
        if (amount <= 0.0f) return;
        switch (image.fillMethod) {
            case FillMethod::Horizontal: {
                const float shown = SnapFill(amount, toWorld, rect.min, rect.min + glm::vec2(rect.size.x, 0.0f));
                // From the right, an amount of 0.3 shows 0.7 to 1; from the left it shows 0 to
                // 0.3.
                if (image.fillOrigin == static_cast<int>(OriginHorizontal::Right)) lo.x = 1.0f - shown;
                else hi.x = shown;
                break;
            }
            case FillMethod::Vertical: {
                const float shown = SnapFill(amount, toWorld, rect.min, rect.min + glm::vec2(0.0f, rect.size.y));
                if (image.fillOrigin == static_cast<int>(OriginVertical::Top)) lo.y = 1.0f - shown;
                else hi.y = shown;
                break;
            }
            default: {
                // A full radial fill is the plain quad, so it does without the radial shader.
                if (amount >= 1.0f) break;
                const RadialFill radial = RadialFor(image.fillMethod, image.fillOrigin, image.fillClockwise);
                // A quarter fill, clockwise and half full, starts at 90 degrees and sweeps -45.
                // The style takes both in radians.
                const float sweep = radial.span * amount * (image.fillClockwise ? -1.0f : 1.0f);
                style.radial = glm::vec4(radial.centre, radial.start * kPi / 180.0f, sweep * kPi / 180.0f);
                break;
            }
        }
    }
    const glm::vec3 corners[4] = {Apply(toWorld, rect.min + lo * rect.size),
                                  Apply(toWorld, rect.min + glm::vec2(lo.x, hi.y) * rect.size),
                                  Apply(toWorld, rect.min + hi * rect.size),
                                  Apply(toWorld, rect.min + glm::vec2(hi.x, lo.y) * rect.size)};
    // The shortcuts below hold on screen canvases alone, where the corners are pixels. A zero
    // sweep marks a style without radial fill.
    const bool plainShape = drawingScreenCanvases && style.kind == QuadStyle::RoundedRectangle &&
                            style.radial.w == 0.0f && style.gray <= 0.0f;
    if (plainShape && style.cornerRadius <= 0.0f && OnWholePixels(corners)) {
        style.kind = QuadStyle::Flat;
        ++stats.flatQuads;
    }
    // A straight fill is left out, as its cut edge must stay sharp and not get rounded corners.
    // When the panel was added in pieces, the single quad must not follow.
    if (plainShape && style.cornerRadius > 0.0f && lo == glm::vec2(0.0f) && hi == glm::vec2(1.0f) &&
        AddRoundedPanel(rect, toWorld, image.DrawColor(), style))
        return;
    const glm::vec2 uvSize = frame.uvMax - frame.uvMin;
    quads.Add(corners, frame.uvMin + lo * uvSize, frame.uvMin + hi * uvSize, lo, hi, image.DrawColor(), style);
}

// The distance in window pixels between two points of an element, under the matrix in
// passViewProj. Whoever adds quads has to set that first. Two points behind the eye both map to
// zero and give the length 0.
float GlRenderer::PixelLength(const glm::mat4& toWorld, glm::vec2 from, glm::vec2 to) const {
    const auto pixel = [&](glm::vec2 point) {
        const glm::vec4 clip = passViewProj * glm::vec4(Apply(toWorld, point), 1.0f);
        if (clip.w <= 1e-6f) return glm::vec2(0.0f);
        return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) *
               glm::vec2(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    };
    return glm::length(pixel(to) - pixel(from));
}

float GlRenderer::SnapFill(float amount, const glm::mat4& toWorld, glm::vec2 from, glm::vec2 to) const {
    const float pixels = PixelLength(toWorld, from, to);
    if (pixels < 1.0f || amount >= 1.0f) return amount;
    // Rounds the filled part to whole pixels. With 100 pixels, 0.333 becomes 33 pixels or 0.33, so
    // a slowly growing bar changes its quad only when a pixel is gained. An amount above zero
    // shows at least one pixel, and one below 1 may still round up to full.
    return std::max(std::round(amount * pixels), 1.0f) / pixels;
}

// Splits a panel into four shaded strips and a flat middle, which spares the costly edge shading
// on most of its pixels. Returns false, with nothing added, when the panel does not qualify. The
// caller has made sure that coordinates are pixels.
bool GlRenderer::AddRoundedPanel(const Rect& rect, const glm::mat4& toWorld, const glm::vec4& color,
                                 const QuadStyle& style) {
    // Worth it for big panels only, upright, with corners of a pixel or more.
    const glm::vec3 corners[4] = {Apply(toWorld, rect.min), Apply(toWorld, rect.min + glm::vec2(0.0f, rect.size.y)),
                                  Apply(toWorld, rect.Max()), Apply(toWorld, rect.min + glm::vec2(rect.size.x, 0.0f))};
    const glm::vec2 pixels(corners[2].x - corners[0].x, corners[2].y - corners[0].y);
    const bool upright = std::abs(corners[0].x - corners[1].x) < 1e-3f && std::abs(corners[0].y - corners[3].y) < 1e-3f;
    const float cornerPixels = style.cornerRadius * pixels.x / rect.size.x;
    // 4096 pixels is an area of 64 by 64. The width is signed, so a mirrored panel has a negative
    // area and does not qualify either.
    if (!upright || pixels.x * pixels.y < 4096.0f || cornerPixels < 1.0f) return false;
    // The edges (with the corners) shaded as the whole shape would be; the
    // inside, at least a corner radius from every edge, flat. The pieces
    // share their edges exactly, so every pixel is drawn once.
    const glm::vec2 f = glm::vec2(style.cornerRadius) / rect.size;
    // Corners that take up half a side or more leave no flat middle.
    if (f.x >= 0.5f || f.y >= 0.5f) return false;
    // Each piece passes its own range as local coordinates while its style keeps the whole panel's
    // half size. The shader thus works out the same outline as for the undivided shape.
    const auto piece = [&](glm::vec2 lo, glm::vec2 hi, const QuadStyle& pieceStyle) {
        const glm::vec3 c[4] = {Apply(toWorld, rect.min + lo * rect.size),
                                Apply(toWorld, rect.min + glm::vec2(lo.x, hi.y) * rect.size),
                                Apply(toWorld, rect.min + hi * rect.size),
                                Apply(toWorld, rect.min + glm::vec2(hi.x, lo.y) * rect.size)};
        quads.Add(c, lo, hi, lo, hi, color, pieceStyle);
    };
    // For a panel of 200 by 100 with radius 10, f is (0.05, 0.1): top and bottom strips of 200 by
    // 10, sides of 10 by 80, and a middle of 180 by 80. The strips hold the corners, so the sides
    // leave them out.
    piece({0.0f, 0.0f}, {1.0f, f.y}, style);
    piece({0.0f, 1.0f - f.y}, {1.0f, 1.0f}, style);
    piece({0.0f, f.y}, {f.x, 1.0f - f.y}, style);
    piece({1.0f - f.x, f.y}, {1.0f, 1.0f - f.y}, style);
    QuadStyle inside = style;
    inside.kind = QuadStyle::Flat;
    piece(f, glm::vec2(1.0f) - f, inside);
    ++stats.flatQuads;
    return true;
}

// Lays a text out in its element's rectangle and hands over the glyphs one by one. AddText turns
// them into quads and RenderLaunchScreen into a picture, so both place them alike. An empty text,
// a size of zero or an atlas that is not ready gives no glyphs.
template <class Emit>
void GlRenderer::LayOutText(Text& text, const Emit& emit) {
    if (text.text.empty() || text.fontSize <= 0) return;
    const Rect& rect = text.GetRectTransform().GetRect();
    const FontFace face = GlyphAtlas::FaceFor(text.font, text.bold);
    if (!glyphs.Ready()) return;
    // The font size is the height of the em square, in the element's units.
    const float scale = static_cast<float>(text.fontSize) / glyphs.EmSize(face);
    // The atlas has its own em size, and the scale brings it to the wanted one: size 24 with an em
    // of 48 gives 0.5.
    layout.Layout(glyphs, face, text.text, scale, TextLayout::Box{rect.min, rect.size, true}, AlignX(text.alignment),
                  AlignY(text.alignment), [&](const PlacedGlyph& g) { emit(g, face); });
}

void GlRenderer::AddText(Text& text, const glm::mat4& toWorld) {
    const glm::vec4 color = text.DrawColor();
    QuadStyle style;
    style.kind = QuadStyle::Glyph;
    LayOutText(text, [&](const PlacedGlyph& g, FontFace) { AddGlyph(g, toWorld, color, style); });
}

void GlRenderer::AddGlyph(const PlacedGlyph& g, const glm::mat4& toWorld, const glm::vec4& color,
                          const QuadStyle& style) {
    const Glyph& glyph = *g.glyph;
    // In the atlas the vertical coordinate is taken from the glyph's corners so that the low end
    // is the bottom of the glyph, in step with the quad's own bottom-left order.
    const glm::vec2 fieldLo(glyph.uvTopLeft.x, glyph.uvBottomRight.y), fieldHi(glyph.uvBottomRight.x, glyph.uvTopLeft.y);
    glm::vec2 lo = g.min, hi = g.max, uvLo = fieldLo, uvHi = fieldHi;
    // A text standing in the world keeps its whole field: its rim reaches
    // most of it.
    const bool trim = settings.trimGlyphs && style.kind == QuadStyle::Glyph;
    // Zero when trimming is off, or when the glyph cannot be measured. Either way the block below
    // is left out and the whole field is drawn.
    const float across = trim ? PixelLength(toWorld, lo, {hi.x, lo.y}) : 0.0f;
    const float up = trim ? PixelLength(toWorld, lo, {lo.x, hi.y}) : 0.0f;
    if (across > 0.0f && up > 0.0f) {
        // Whole texels off each side, keeping one more than the field's reach
        // for the bilinear taps at the quad's edge.
        const float texelsPerPixel = std::max(glyph.size.x / across, glyph.size.y / up);
        // Texels to keep outside the glyph's edge. A reach of 2.3 rounds up to 3 and one more
        // makes 4. If the padding holds no more than that, the inset is 0 and nothing is cut.
        const float keep = std::ceil(GlyphAtlas::EdgeReach(texelsPerPixel)) + 1.0f;
        const float inset = std::max(static_cast<float>(GlyphAtlas::kPadding) - keep, 0.0f);
        // The inset as a share of the field: 2 texels of 40 are 0.05 off each side. Position and
        // texture are cut by the same share, so the letter neither moves nor changes size.
        const glm::vec2 share = glm::vec2(inset) / glyph.size;
        lo = glm::mix(g.min, g.max, share);
        hi = glm::mix(g.min, g.max, 1.0f - share);
        uvLo = glm::mix(fieldLo, fieldHi, share);
        uvHi = glm::mix(fieldLo, fieldHi, 1.0f - share);
    }
    const glm::vec3 corners[4] = {Apply(toWorld, lo), Apply(toWorld, {lo.x, hi.y}), Apply(toWorld, hi),
                                  Apply(toWorld, {hi.x, lo.y})};
    quads.Add(corners, uvLo, uvHi, glm::vec2(0.0f), glm::vec2(1.0f), color, style);
}

// Draws just the given texts on the main camera's clear colour, through LaunchPicture and not
// through the quad shaders. The texts are placed as they will be in the first frame, so nothing
// jumps when that replaces them.
void GlRenderer::RenderLaunchScreen(World& world, const std::vector<Text*>& texts) {
    const Screen& screen = world.GetScreen();
    if (screen.width <= 0 || screen.height <= 0) return;
    if (EventSystem* events = world.FindSystem<EventSystem>()) events->UpdateLayout();
    const Camera* main = Camera::Main(world);
    LaunchPicture picture(screen.width, screen.height, main ? main->clearColor : glm::vec4(0.0f));
    for (Text* text : texts) {
        const glm::vec4 color = text->DrawColor();
        // Skips texts that the first frame would not show either.
        if (!text->IsActiveAndEnabled() || color.a <= 0.0f) continue;
        const glm::mat4& toWorld = text->GetRectTransform().LocalToWorldMatrix();
        LayOutText(*text, [&](const PlacedGlyph& g, FontFace face) {
            Bitmap field;
            // A glyph without a distance field is left out. The field is moved into the picture,
            // so it is not used after this call.
            if (glyphs.DistanceField(face, g.codepoint, field))
                picture.AddGlyph(std::move(field), Apply(toWorld, g.min), Apply(toWorld, g.max), color);
        });
    }
    picture.Show(dialect);
    Invalidate();  // the first frame is drawn whole
}

// A 3D text has no rectangle. It is laid out around its object's origin and placed by the object's
// matrix. Its scale comes from the line height, where canvas texts use the em square.
void GlRenderer::AddText3D(Text3D& text) {
    if (text.text.empty() || text.fontSize <= 0.0f || text.color.a <= 0.0f || !glyphs.Ready()) return;
    // Texts in the world are bold and rimmed, to read over any background.
    const FontFace face = text.font.empty() ? FontFace::Bold : GlyphAtlas::FaceFor(text.font, false);
    const float scale = text.fontSize / glyphs.LineHeight(face);
    const glm::mat4 toWorld = text.GetTransform().LocalToWorld();
    const TextAlignX alignX = text.alignment == TextAlignment::Left    ? TextAlignX::Left
                              : text.alignment == TextAlignment::Right ? TextAlignX::Right
                                                                       : TextAlignX::Center;
    const TextAlignY alignY = text.verticalAlignment == TextVerticalAlignment::Top      ? TextAlignY::Top
                              : text.verticalAlignment == TextVerticalAlignment::Bottom ? TextAlignY::Bottom
                                                                                        : TextAlignY::Middle;
    QuadStyle style;
    style.kind = QuadStyle::OutlinedGlyph;
    // The box has no size, so alignment decides on which side of the origin the text lies.
    layout.Layout(glyphs, face, text.text, scale, TextLayout::Box{glm::vec2(0.0f), glm::vec2(0.0f), false}, alignX,
                  alignY, [&](const PlacedGlyph& g) { AddGlyph(g, toWorld, text.color, style); });
}

// Adds each visible particle as a quad facing the camera, built from the camera's right and up
// axes. The quads differ between cameras, so this runs once for each camera that draws the system.
void GlRenderer::AddParticles(const ParticleSystem& system, const Camera& camera) {
    const glm::vec3 right = camera.GetTransform().Right();
    const glm::vec3 up = camera.GetTransform().Up();
    QuadStyle style;
    style.kind = QuadStyle::RoundedRectangle;
    style.halfSize = glm::vec2(1.0f);
    // Measured against the half size of 1 set above: the corners are 0.45 of half a side, whatever
    // size the particle has.
    style.cornerRadius = 0.45f;
    for (const Particle& p : system.Particles()) {
        if (p.color.a <= 0.0f || p.size <= 0.0f) continue;
        const float angle = p.rotation * kPi / 180.0f;
        // Half the size is multiplied in here, so the axes come out as half axes. With size 2 and
        // a turn of 90 degrees, c is 0 and s is 1: the x half axis is `up` and the y half axis is
        // minus `right`.
        const float c = std::cos(angle) * 0.5f * p.size, s = std::sin(angle) * 0.5f * p.size;
        const glm::vec3 ax = right * c + up * s;    // the quad's own x half axis
        const glm::vec3 ay = -right * s + up * c;   // and y
        const glm::vec3 corners[4] = {p.position - ax - ay, p.position - ax + ay, p.position + ax + ay,
                                      p.position + ax - ay};
        quads.Add(corners, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(1.0f), p.color, style);
    }
}

}  // namespace Engine
