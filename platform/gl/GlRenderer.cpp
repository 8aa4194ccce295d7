#include "platform/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/trigonometric.hpp>
#include <cstdio>
#include <ctime>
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

namespace Engine {

namespace {

constexpr GLuint kSpriteUnit = 2;
constexpr GLuint kGlyphUnit = 3;
constexpr float kPi = 3.14159265358979f;

// The six planes of a view-projection, pointing inwards (not normalised).
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        planes[0] = row(3) + row(0);
        planes[1] = row(3) - row(0);
        planes[2] = row(3) + row(1);
        planes[3] = row(3) - row(1);
        planes[4] = row(3) + row(2);
        planes[5] = row(3) - row(2);
    }
    bool Sees(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius * glm::length(glm::vec3(p))) return false;
        return true;
    }
};

float MaxScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

glm::vec3 Apply(const glm::mat4& m, glm::vec2 p) { return glm::vec3(m * glm::vec4(p, 0.0f, 1.0f)); }

bool WholePixel(float v) { return std::abs(v - std::round(v)) < 1e-3f; }

// An upright rectangle with its edges between pixels (corners: bottom left,
// top left, top right, bottom right): the rasteriser covers exactly what a
// rounded rectangle of no radius would, so it needs no shading of its edges.
bool OnWholePixels(const glm::vec3 (&c)[4]) {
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

RadialFill RadialFor(FillMethod method, int origin, bool clockwise) {
    RadialFill fill{{0.5f, 0.5f}, 0.0f, 360.0f};
    if (method == FillMethod::Radial360) {
        static constexpr float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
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

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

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
}

GlRenderer::~GlRenderer() {
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    if (msaaFramebuffer) glDeleteFramebuffers(1, &msaaFramebuffer);
    if (msaaColor) glDeleteRenderbuffers(1, &msaaColor);
    if (msaaDepth) glDeleteRenderbuffers(1, &msaaDepth);
}

bool GlRenderer::IsSoftwareRasteriser(std::string_view renderer) {
    for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        if (renderer.find(software) != std::string_view::npos) return true;
    return false;
}

bool GlRenderer::Initialize(std::string& error) {
    using namespace GlShaderSources;
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = name && IsSoftwareRasteriser(name);
    if (settings.sceneScale <= 0.0f) settings.sceneScale = software ? 0.5f : 1.0f;
    if (settings.shadowMapSize <= 0) settings.shadowMapSize = software ? 512 : 1024;
    if (!shadowProgram.Build(dialect, "", kShadowVertex, kShadowFragment, error)) return false;
    shadowViewProj = shadowProgram.Uniform("uViewProj");
    glGenBuffers(1, &instanceBuffer);
    return true;
}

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
    v.viewProj = p.Uniform("uViewProj");
    v.lightViewProj = p.Uniform("uLightViewProj");
    v.normalOffset = p.Uniform("uNormalOffset");
    v.lightDirection = p.Uniform("uLightDirection");
    v.lightColor = p.Uniform("uLightColor");
    v.ambient = p.Uniform("uAmbient");
    v.shadowTexel = p.Uniform("uShadowTexel");
    v.shadowStrength = p.Uniform("uShadowStrength");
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

bool GlRenderer::BuildAllPrograms(std::string& error) {
    for (int v = 0; v < kMeshVariants; ++v)
        if (!BuildMeshVariant(v, error)) return false;
    for (int v = 0; v < QuadStyle::kVariants; ++v)
        if (!BuildQuadVariant(v, error)) return false;
    return true;
}

GlRenderer::MeshVariant* GlRenderer::UseMeshVariant(int variant) {
    MeshVariant& v = meshVariants[variant];
    if (v.failed) return nullptr;
    std::string error;
    if (!v.program.Built() && !BuildMeshVariant(variant, error)) {
        std::fprintf(stderr, "renderer: mesh shader variant %d: %s\n", variant, error.c_str());
        return nullptr;
    }
    v.program.Use();
    if (v.pass == pass) return &v;
    v.pass = pass;
    glUniformMatrix4fv(v.viewProj, 1, GL_FALSE, glm::value_ptr(passViewProj));
    const glm::vec3 direction = passLight ? passLight->Direction() : glm::vec3(0.0f, -1.0f, 0.0f);
    const glm::vec3 color = passLight ? passLight->color * passLight->intensity : glm::vec3(0.0f);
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
    if (settings.multisamples <= 0) return;
    if (!msaaFramebuffer || msaaWidth != screenWidth || msaaHeight != screenHeight) {
        if (!msaaFramebuffer) {
            glGenFramebuffers(1, &msaaFramebuffer);
            glGenRenderbuffers(1, &msaaColor);
            glGenRenderbuffers(1, &msaaDepth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, settings.multisamples, GL_RGBA8, screenWidth, screenHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, settings.multisamples, GL_DEPTH_COMPONENT24, screenWidth,
                                         screenHeight);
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

void GlRenderer::ResolveMultisampleTarget() {
    if (settings.multisamples <= 0 || !msaaFramebuffer) return;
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
    sprites.BeginFrame();
    RenderScene& scene = world.System<RenderScene>();
    if (EventSystem* events = world.FindSystem<EventSystem>()) events->UpdateLayout();
    ambient = scene.ambientColor;
    const Light* light = scene.MainLight();
    Camera* main = Camera::Main(world);
    const bool shadows = light && light->shadows && settings.shadowStrength > 0.0f && main;
    if (shadows) {
        if (!shadowMap) shadowMap = std::make_unique<GlShadowMap>(settings.shadowMapSize > 0 ? settings.shadowMapSize : 1024);
        lightViewProj = shadowMap->Fit(*main, Camera::AspectOf(screen), light->Direction(), settings.shadowDistance);
    }
    Gather(scene, main, shadows);
    particleSystems.clear();
    for (GameObject* root : world.Roots()) GatherParticleSystems(*root);

    Mark(GlFrameStats::Prepare);
    shadowsDrawn = false;
    if (shadows) DrawShadows();
    Mark(GlFrameStats::Shadows);

    if (scaledScene && !sceneTarget.Bind(sceneWidth, sceneHeight)) {
        settings.sceneScale = 1.0f;
        scaledScene = false;
        sceneWidth = screenWidth;
        sceneHeight = screenHeight;
    }
    stats.sceneWidth = sceneWidth;
    stats.sceneHeight = sceneHeight;
    if (!scaledScene) {
        BindMultisampleTarget();
        glViewport(0, 0, screenWidth, screenHeight);
    }
    // By depth, ties in enable order (sorted here: a stable sort would allocate).
    cameraOrder.assign(scene.Cameras().begin(), scene.Cameras().end());
    std::sort(cameraOrder.begin(), cameraOrder.end(), [&](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return std::find(scene.Cameras().begin(), scene.Cameras().end(), a) <
               std::find(scene.Cameras().begin(), scene.Cameras().end(), b);
    });
    const std::vector<Camera*>& cameras = cameraOrder;
    if (cameras.empty() || cameras.front()->clearFlags != CameraClearFlags::SolidColor) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* camera : cameras) DrawCamera(world, *camera, light);
    if (scaledScene) {
        sceneTarget.Present(screenWidth, screenHeight);
        for (Camera* camera : cameras) DrawWorldOverlays(world, *camera);
    }

    // Screen-space canvases over everything, in pixels with the origin at the bottom left.
    if (EventSystem* events = world.FindSystem<EventSystem>()) {
        drawingScreenCanvases = true;
        for (Canvas* canvas : events->Canvases())
            if (canvas->renderMode == RenderMode::ScreenSpaceOverlay) AddCanvas(*canvas);
        drawingScreenCanvases = false;
        // Drawn at the near plane with the depth test of the world's quads,
        // so that both share one compiled pipeline (over a stretched scene
        // neither is depth tested: the window has no depth of the scene).
        if (scaledScene) {
            glDisable(GL_DEPTH_TEST);
        } else {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
        }
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        ++pass;
        passViewProj = glm::ortho(0.0f, static_cast<float>(screenWidth), 0.0f, static_cast<float>(screenHeight), -1.0f,
                                  1.0f);
        passViewProj[3][2] = -1.0f;
        FlushQuads();
        glDepthMask(GL_TRUE);
    }
    ResolveMultisampleTarget();
    Mark(GlFrameStats::ScreenQuads);
    glBindVertexArray(0);
    glUseProgram(0);
    if (frame % 600 == 0) meshes.Collect();
}

void GlRenderer::Gather(RenderScene& scene, const Camera* main, bool shadows) {
    items.clear();
    // How many pixels a unit at a given depth covers, for picking coarser meshes.
    glm::vec3 eye(0.0f), forward(0.0f, 0.0f, 1.0f);
    float pixelsAtUnitDepth = 0.0f;
    if (main) {
        eye = main->GetTransform().Position();
        forward = main->GetTransform().Forward();
        pixelsAtUnitDepth = main->orthographic
                                ? static_cast<float>(sceneHeight) / (2.0f * std::max(main->orthographicSize, 1e-3f))
                                : static_cast<float>(sceneHeight) /
                                      (2.0f * std::tan(glm::radians(main->fieldOfView) * 0.5f));
    }
    for (MeshRenderer* renderer : scene.MeshRenderers()) {
        const std::shared_ptr<const Mesh>& shared = renderer->SharedMesh();
        if (!shared || shared->indices.empty()) continue;
        const Material& material = renderer->DrawMaterial();
        if (material.color.a <= 0.0f && material.transparent) continue;
        const GameObject& object = renderer->GetGameObject();
        Item item{};
        item.instance.model = object.GetTransform().LocalToWorld();
        const float scale = MaxScale(item.instance.model);
        const GlMesh* gl = nullptr;
        if (const std::optional<PrimitiveShape>& shape = renderer->Shape()) {
            // Shapes are centred on their origin, `size` across.
            item.centre = glm::vec3(item.instance.model[3]);
            item.radius = 0.5f * glm::length(shape->size) * scale;
            float pixelsPerUnit = 0.0f;
            if (main) {
                const float depth = glm::dot(item.centre - eye, forward);
                if (main->orthographic) pixelsPerUnit = scale * pixelsAtUnitDepth;
                else if (depth > std::max(main->nearClipPlane, item.radius)) pixelsPerUnit = scale * pixelsAtUnitDepth / depth;
            }
            const float shadowPixelsPerUnit = shadows ? scale * shadowMap->PixelsPerUnit() : 0.0f;
            if (const std::optional<glm::vec3> stretch = GlLodMeshes::UnitScale(*shape)) {
                // One unit mesh for every size: all of a kind share a draw.
                gl = &meshes.Get(lodMeshes.UnitForScreen(*shape, pixelsPerUnit));
                if (shadows && renderer->castShadows)
                    item.shadowMesh = &meshes.Get(lodMeshes.UnitForScreen(*shape, shadowPixelsPerUnit));
                item.instance.model = glm::scale(item.instance.model, *stretch);
            } else {
                if (std::shared_ptr<const Mesh> coarse = lodMeshes.ForScreen(*shape, pixelsPerUnit))
                    gl = &meshes.Get(coarse);
                // The shadow map sees most things smaller still.
                if (shadows && renderer->castShadows)
                    if (std::shared_ptr<const Mesh> coarse = lodMeshes.ForScreen(*shape, shadowPixelsPerUnit))
                        item.shadowMesh = &meshes.Get(coarse);
            }
        }
        if (!gl) {
            gl = &meshes.Get(shared);
            item.centre = glm::vec3(item.instance.model * glm::vec4(gl->boundsCenter, 1.0f));
            item.radius = gl->boundsRadius * scale;
        }
        item.mesh = gl;
        if (!item.shadowMesh) item.shadowMesh = gl;
        item.instance.color = material.color;
        item.instance.emission =
            glm::vec4(material.emissionColor, (material.lit ? 1.0f : 0.0f) + (material.doubleSided ? 2.0f : 0.0f));
        item.instance.uvTransform = glm::vec4(material.mainTextureScale, material.mainTextureOffset);
        item.texture = textures.Get(material.mainTexture);
        // Unlit materials take no direct light, which is all a shadow dims:
        // they share the shadowed program (the same pixels) rather than
        // needing one more compiled on the first frame.
        const bool shadowed = shadows && (!material.lit || renderer->receiveShadows);
        item.variant = (shadowed ? 1 : 0) + (item.texture != textures.White() ? 2 : 0);
        item.layer = object.layer;
        item.transparent = material.transparent;
        item.doubleSided = material.doubleSided;
        item.castShadows = renderer->castShadows && !material.transparent;
        // Variant first (fewest program changes), then small things before
        // big ones (floors last, so early depth tests spare their hidden
        // pixels), in a few classes of size so that a kind's sizes still
        // share a draw.
        const auto size = static_cast<std::uint64_t>(std::clamp(std::floor(std::log2(item.radius)) + 4.0f, 0.0f, 15.0f));
        item.key = (static_cast<std::uint64_t>(item.variant) << 62) |
                   (static_cast<std::uint64_t>(item.doubleSided) << 61) | (size << 48) |
                   (static_cast<std::uint64_t>(item.texture & 0xFFFFu) << 32) | gl->vertexArray;
        items.push_back(item);
    }
}

void GlRenderer::GatherParticleSystems(GameObject& object) {
    if (!object.ActiveSelf()) return;
    for (const auto& component : object.Components())
        if (auto* system = dynamic_cast<ParticleSystem*>(component.get());
            system && system->Enabled() && system->ParticleCount() > 0)
            particleSystems.push_back(system);
    for (Transform* child : object.GetTransform().Children()) GatherParticleSystems(child->GetGameObject());
}

void GlRenderer::DrawShadows() {
    const Frustum frustum(lightViewProj);
    order.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i)
        if (items[i].castShadows && frustum.Sees(items[i].centre, items[i].radius)) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return items[a].shadowMesh->vertexArray != items[b].shadowMesh->vertexArray
                   ? items[a].shadowMesh->vertexArray < items[b].shadowMesh->vertexArray
                   : a < b;
    });
    shadowMap->Begin();
    shadowsDrawn = true;
    stats.shadowCasters = static_cast<int>(order.size());
    if (order.empty()) return;

    shadowProgram.Use();
    glUniformMatrix4fv(shadowViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    staging.clear();
    for (std::uint32_t i : order) staging.push_back(items[i].instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging.size() * sizeof(Instance)), staging.data(),
                 GL_STREAM_DRAW);
    std::size_t first = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const GlMesh* m = items[order[k]].shadowMesh;
        if (k + 1 < order.size() && items[order[k + 1]].shadowMesh == m) continue;
        glBindVertexArray(m->vertexArray);
        GlMeshCache::BindInstances(instanceBuffer, sizeof(Instance), first);
        glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(k + 1 - first));
        ++stats.shadowDraws;
        first = k + 1;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::BeginCameraPass(World& world, const Camera& camera, const Light* light) {
    const float aspect = Camera::AspectOf(world.GetScreen());
    ++pass;
    passViewProj = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    passLight = light;
}

void GlRenderer::AddWorldCanvases(World& world, const Camera& camera) {
    if (EventSystem* events = world.FindSystem<EventSystem>())
        for (Canvas* canvas : events->Canvases()) {
            if (canvas->renderMode != RenderMode::WorldSpace) continue;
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

void GlRenderer::DrawWorldOverlays(World& world, const Camera& camera) {
    BeginCameraPass(world, camera, passLight);
    AddWorldCanvases(world, camera);
    AddTexts3D(world, camera);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    FlushQuads();
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawCamera(World& world, Camera& camera, const Light* light) {
    BeginCameraPass(world, camera, light);
    const glm::mat4 viewProj = passViewProj;
    const glm::vec3 eye = camera.GetTransform().Position();
    const glm::vec3 forward = camera.GetTransform().Forward();

    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    // Opaque meshes grouped by state, then transparent ones back to front.
    const Frustum frustum(viewProj);
    order.clear();
    sorted.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (!camera.DrawsLayer(item.layer)) continue;
        if (!frustum.Sees(item.centre, item.radius)) {
            ++stats.culled;
            continue;
        }
        if (item.transparent) sorted.push_back({glm::dot(item.centre - eye, forward), i});
        else order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return items[a].key != items[b].key ? items[a].key < items[b].key : a < b;
    });

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowsDrawn ? shadowMap->Texture() : 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    DrawItems(order);
    Mark(GlFrameStats::Opaque);

    // World-space canvases seen through this camera (a scaled scene draws
    // them later, sharp, over the stretched scene).
    if (!scaledScene) AddWorldCanvases(world, camera);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    FlushQuads();
    Mark(GlFrameStats::WorldQuads);

    std::sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.item < b.item;
    });
    order.clear();
    for (const Sorted& s : sorted) order.push_back(s.item);
    if (!order.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_CULL_FACE);
        DrawItems(order);
        glDisable(GL_CULL_FACE);
    }

    // 3D texts and particles, blended over the scene.
    if (!scaledScene) AddTexts3D(world, camera);
    for (const ParticleSystem* system : particleSystems)
        if (camera.DrawsLayer(system->GetGameObject().layer)) AddParticles(*system, camera);
    FlushQuads();
    Mark(GlFrameStats::Blended);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawItems(const std::vector<std::uint32_t>& drawOrder) {
    if (drawOrder.empty()) return;
    staging.clear();
    for (std::uint32_t i : drawOrder) staging.push_back(items[i].instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging.size() * sizeof(Instance)), staging.data(),
                 GL_STREAM_DRAW);
    std::size_t first = 0;
    bool culling = true;
    int variant = -1;
    bool usable = false;
    for (std::size_t k = 0; k < drawOrder.size(); ++k) {
        const Item& item = items[drawOrder[k]];
        if (k + 1 < drawOrder.size() && items[drawOrder[k + 1]].key == item.key) continue;
        const auto count = static_cast<GLsizei>(k + 1 - first);
        const std::size_t runStart = first;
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
        glBindVertexArray(item.mesh->vertexArray);
        GlMeshCache::BindInstances(instanceBuffer, sizeof(Instance), runStart);
        glBindTexture(GL_TEXTURE_2D, item.texture);
        glDrawElementsInstanced(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++stats.meshDraws;
        stats.instances += count;
        stats.triangles += count * item.mesh->indexCount / 3;
    }
    if (!culling) glEnable(GL_CULL_FACE);
}

void GlRenderer::FlushQuads() {
    if (quads.QuadCount() == 0) return;
    glActiveTexture(GL_TEXTURE0 + kSpriteUnit);
    glBindTexture(GL_TEXTURE_2D, sprites.PictureCount() ? sprites.Texture() : textures.White());
    glActiveTexture(GL_TEXTURE0 + kGlyphUnit);
    glBindTexture(GL_TEXTURE_2D, glyphs.GlyphCount() ? glyphs.Texture() : textures.White());
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    stats.quads += static_cast<int>(quads.QuadCount());
    stats.quadDraws += quads.Flush([&](int variant) { return UseQuadVariant(variant) != nullptr; });
}

void GlRenderer::AddCanvas(Canvas& canvas) {
    for (Graphic* graphic : canvas.Graphics()) AddGraphic(*graphic);
}

void GlRenderer::AddGraphic(Graphic& graphic) {
    if (graphic.DrawColor().a <= 0.0f) return;
    const glm::mat4& toWorld = graphic.GetRectTransform().LocalToWorldMatrix();
    if (auto* image = dynamic_cast<Image*>(&graphic)) AddImage(*image, toWorld);
    else if (auto* text = dynamic_cast<Text*>(&graphic)) AddText(*text, toWorld);
}

void GlRenderer::AddImage(Image& image, const glm::mat4& toWorld) {
    const SpriteFrame& frame = sprites.Find(image.sprite);
    Rect rect = image.GetRectTransform().GetRect();
    if (image.preserveAspect && frame.kind == SpriteFrame::Kind::Picture) {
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
        style.cornerRadius = std::min(frame.cornerFraction * std::min(rect.size.x, rect.size.y), frame.cornerCap);
    }
    style.gray = std::clamp(image.GetMaterialFloat("_GrayscaleAmount", 0.0f), 0.0f, 1.0f);

    glm::vec2 lo(0.0f), hi(1.0f);
    if (image.type == ImageType::Filled) {
        const float amount = image.FillAmount();
        if (amount <= 0.0f) return;
        switch (image.fillMethod) {
            case FillMethod::Horizontal:
                if (image.fillOrigin == static_cast<int>(OriginHorizontal::Right)) lo.x = 1.0f - amount;
                else hi.x = amount;
                break;
            case FillMethod::Vertical:
                if (image.fillOrigin == static_cast<int>(OriginVertical::Top)) lo.y = 1.0f - amount;
                else hi.y = amount;
                break;
            default: {
                if (amount >= 1.0f) break;
                const RadialFill radial = RadialFor(image.fillMethod, image.fillOrigin, image.fillClockwise);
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
    const bool plainShape = drawingScreenCanvases && style.kind == QuadStyle::RoundedRectangle &&
                            style.radial.w == 0.0f && style.gray <= 0.0f;
    if (plainShape && style.cornerRadius <= 0.0f && OnWholePixels(corners)) {
        style.kind = QuadStyle::Flat;
        ++stats.flatQuads;
    }
    if (plainShape && style.cornerRadius > 0.0f && lo == glm::vec2(0.0f) && hi == glm::vec2(1.0f) &&
        AddRoundedPanel(rect, toWorld, image.DrawColor(), style))
        return;
    const glm::vec2 uvSize = frame.uvMax - frame.uvMin;
    quads.Add(corners, frame.uvMin + lo * uvSize, frame.uvMin + hi * uvSize, lo, hi, image.DrawColor(), style);
}

bool GlRenderer::AddRoundedPanel(const Rect& rect, const glm::mat4& toWorld, const glm::vec4& color,
                                 const QuadStyle& style) {
    // Worth it for big panels only, upright, with corners of a pixel or more.
    const glm::vec3 corners[4] = {Apply(toWorld, rect.min), Apply(toWorld, rect.min + glm::vec2(0.0f, rect.size.y)),
                                  Apply(toWorld, rect.Max()), Apply(toWorld, rect.min + glm::vec2(rect.size.x, 0.0f))};
    const glm::vec2 pixels(corners[2].x - corners[0].x, corners[2].y - corners[0].y);
    const bool upright = std::abs(corners[0].x - corners[1].x) < 1e-3f && std::abs(corners[0].y - corners[3].y) < 1e-3f;
    const float cornerPixels = style.cornerRadius * pixels.x / rect.size.x;
    if (!upright || pixels.x * pixels.y < 4096.0f || cornerPixels < 1.0f) return false;
    // The edges (with the corners) shaded as the whole shape would be; the
    // inside, at least a corner radius from every edge, flat. The pieces
    // share their edges exactly, so every pixel is drawn once.
    const glm::vec2 f = glm::vec2(style.cornerRadius) / rect.size;
    if (f.x >= 0.5f || f.y >= 0.5f) return false;
    const auto piece = [&](glm::vec2 lo, glm::vec2 hi, const QuadStyle& pieceStyle) {
        const glm::vec3 c[4] = {Apply(toWorld, rect.min + lo * rect.size),
                                Apply(toWorld, rect.min + glm::vec2(lo.x, hi.y) * rect.size),
                                Apply(toWorld, rect.min + hi * rect.size),
                                Apply(toWorld, rect.min + glm::vec2(hi.x, lo.y) * rect.size)};
        quads.Add(c, lo, hi, lo, hi, color, pieceStyle);
    };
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

void GlRenderer::AddText(Text& text, const glm::mat4& toWorld) {
    if (text.text.empty() || text.fontSize <= 0) return;
    const Rect& rect = text.GetRectTransform().GetRect();
    const FontFace face = GlyphAtlas::FaceFor(text.font, text.bold);
    if (!glyphs.Ready()) return;
    // The font size is the height of the em square, in the element's units.
    const float scale = static_cast<float>(text.fontSize) / glyphs.EmSize(face);
    const glm::vec4 color = text.DrawColor();
    QuadStyle style;
    style.kind = QuadStyle::Glyph;
    layout.Layout(glyphs, face, text.text, scale, TextLayout::Box{rect.min, rect.size, true}, AlignX(text.alignment),
                  AlignY(text.alignment), [&](const PlacedGlyph& g) {
                      const glm::vec3 corners[4] = {Apply(toWorld, g.min), Apply(toWorld, {g.min.x, g.max.y}),
                                                    Apply(toWorld, g.max), Apply(toWorld, {g.max.x, g.min.y})};
                      quads.Add(corners, {g.glyph->uvTopLeft.x, g.glyph->uvBottomRight.y},
                                {g.glyph->uvBottomRight.x, g.glyph->uvTopLeft.y}, glm::vec2(0.0f), glm::vec2(1.0f),
                                color, style);
                  });
}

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
    layout.Layout(glyphs, face, text.text, scale, TextLayout::Box{glm::vec2(0.0f), glm::vec2(0.0f), false}, alignX,
                  alignY, [&](const PlacedGlyph& g) {
                      const glm::vec3 corners[4] = {Apply(toWorld, g.min), Apply(toWorld, {g.min.x, g.max.y}),
                                                    Apply(toWorld, g.max), Apply(toWorld, {g.max.x, g.min.y})};
                      quads.Add(corners, {g.glyph->uvTopLeft.x, g.glyph->uvBottomRight.y},
                                {g.glyph->uvBottomRight.x, g.glyph->uvTopLeft.y}, glm::vec2(0.0f), glm::vec2(1.0f),
                                text.color, style);
                  });
}

void GlRenderer::AddParticles(const ParticleSystem& system, const Camera& camera) {
    const glm::vec3 right = camera.GetTransform().Right();
    const glm::vec3 up = camera.GetTransform().Up();
    QuadStyle style;
    style.kind = QuadStyle::RoundedRectangle;
    style.halfSize = glm::vec2(1.0f);
    style.cornerRadius = 0.45f;
    for (const Particle& p : system.Particles()) {
        if (p.color.a <= 0.0f || p.size <= 0.0f) continue;
        const float angle = p.rotation * kPi / 180.0f;
        const float c = std::cos(angle) * 0.5f * p.size, s = std::sin(angle) * 0.5f * p.size;
        const glm::vec3 ax = right * c + up * s;    // the quad's own x half axis
        const glm::vec3 ay = -right * s + up * c;   // and y
        const glm::vec3 corners[4] = {p.position - ax - ay, p.position - ax + ay, p.position + ax + ay,
                                      p.position + ax - ay};
        quads.Add(corners, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(1.0f), p.color, style);
    }
}

}  // namespace Engine
