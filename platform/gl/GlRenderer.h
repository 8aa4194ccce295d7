#pragma once
// Draws a World with OpenGL 3.3 core (shaders that also compile as OpenGL ES
// 3.0). Attach it with world.System<Engine::RenderScene>().SetRenderer(&r).
// Each frame, into the bound window framebuffer:
//   1. the main light's shadow map, from every opaque shadow caster (kept
//      from the last frame while no caster changed);
//   2. each camera by depth: clear, opaque meshes (instanced, grouped by
//      mesh and texture, culled to the view), world-space canvases, then
//      transparent meshes back to front, 3D texts and particles;
//   3. the screen-space canvases, back to front, in one batch.
// With a scene scale below 1 (software rasterisers) step 2 draws the meshes
// and particles into a smaller target that is then stretched over the
// window, and the world-space canvases and 3D texts follow at the window's
// resolution, over the scene, so that what a player reads stays sharp.
// With partial redraw (software rasterisers, where pixels are what costs),
// steps 2 and 3 redraw only the regions of the window where something
// changed since the last frame (see DamageGrid), once the window is seen to
// keep its pixels between frames; the result is the same, pixel for pixel
// (but for the rasteriser's own rounding: llvmpipe shades wholly covered
// tiles of flat quads on a faster path, a step of 1 or 2 in 255 apart).
// Meshes are uploaded once; pictures, glyphs and textures are made on first
// use; the per-frame lists are reserved up front and reused.
#include <cstdint>
#include "platform/gl/GlApi.h"
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"
#include "platform/gl/DamageGrid.h"
#include "platform/gl/GlLodMeshes.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlSceneTarget.h"
#include "platform/gl/GlShadowMap.h"
#include "platform/gl/GlTextureLibrary.h"
#include "platform/gl/GlyphAtlas.h"
#include "platform/gl/QuadBatch.h"
#include "platform/gl/SpriteAtlas.h"
#include "platform/gl/SteadyHashes.h"
#include "platform/gl/TextLayout.h"

namespace Engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;
class Image;
class Light;
class ParticleSystem;
class RenderScene;
class Text;
struct Rect;
class Text3D;
class World;

struct GlRendererSettings {
    float shadowDistance = 30.0f;  // world units of the main camera's view that get shadows
    int shadowMapSize = 0;         // texels each way; 0: 512 on a software rasteriser, else 1024
    float shadowStrength = 0.7f;   // how much of the direct light a shadow takes away
    int shadowTaps = 4;            // 4: soft edges (PCF of four bilinear taps); 1: one bilinear tap
    int multisamples = 0;          // > 0: draw into a multisampled buffer and resolve it to the window
    bool cheapTextureFiltering = false;  // nearest texel of the nearest mip level when minified (a third cheaper in software)
    // The 3D scene's resolution as a share of the screen's, each way; the UI
    // always has the screen's. 0: 0.5 on a software rasteriser (a quarter of
    // the pixels to shade), else 1.
    float sceneScale = 0.0f;
    // > 0: redraw only what changed since the last frame; < 0: every pixel
    // of every frame. 0: partial on a software rasteriser, else whole.
    int partialRedraw = 0;
    // A shadow caster unchanged for this many frames goes into the shadow
    // map's still layer, drawn once and copied under the moving casters
    // every frame; 0 or less: every caster is drawn each time the map is.
    int stillShadowFrames = 30;
    // An opaque mesh unchanged for this many frames goes into the scene's
    // still layer (a scaled scene redrawn in part, the first camera's): drawn
    // once, and copied where the scene changes, so that only what moves and
    // what moving shadows fall on is drawn again. 0 or less: no still layer.
    int stillSceneFrames = 30;
    // A screen text's glyph quads cover only where their shader can give
    // the glyph any coverage at the size drawn, not the whole distance field
    // (the same pixels, a third fewer of them shaded); false: the whole field.
    bool trimGlyphs = true;
    // Finish the GL work of each phase and time it (CPU of the whole process,
    // so a software rasteriser's threads count); slows the frame down.
    bool profile = false;
};

// What the last frame cost, for tests and profiling.
struct GlFrameStats {
    int meshDraws = 0;      // instanced draw calls of the camera passes
    int instances = 0;      // mesh instances drawn by the camera passes
    int triangles = 0;      // their triangles
    int culled = 0;         // instances outside a camera's view
    int shadowDraws = 0;
    int shadowCasters = 0;
    int quads = 0;          // UI, text and particle quads
    int quadDraws = 0;
    int flatQuads = 0;      // plain screen rectangles on whole pixels, drawn without edge shading
    int sceneWidth = 0;     // the pixels the 3D scene was drawn at (the screen's unless scaled)
    int sceneHeight = 0;
    int shadowPasses = 0;   // 1 when the shadow map was drawn again, 0 when kept
    int regions = 0;        // window regions redrawn (1, the whole window, without partial redraw)
    int cameraPasses = 0;   // cameras' passes over the scene, a pass for each region
    long long redrawnPixels = 0;
    int stillItems = 0;       // opaque meshes copied from the scene's still layer instead of drawn
    int stillLayerDraws = 0;  // 1 when the still layer was drawn again whole
    int stillLayerMends = 0;  // rectangles of it drawn again where its items changed
    // With settings.profile: milliseconds spent in each phase.
    enum Phase { Prepare, Shadows, Opaque, WorldQuads, Blended, ScreenQuads, PhaseCount };
    double phaseMilliseconds[PhaseCount] = {};
};

class GlRenderer : public Renderer {
public:
    explicit GlRenderer(GlDialect dialect = GlDialect::Desktop330, GlRendererSettings settings = {});
    ~GlRenderer() override;

    // Checks the GL context; the shaders compile when first drawn. Settings
    // left at 0 are chosen for the driver, named by the platform (see
    // GlDriver: a browser hides it from GL). False with the driver's message.
    bool Initialize(std::string_view driver, std::string& error);
    // Whether a GL_RENDERER string names a rasteriser that runs on the CPU.
    static bool IsSoftwareRasteriser(std::string_view renderer);
    // Compiles every variant now (tests: every shader builds in this dialect).
    bool BuildAllPrograms(std::string& error);
    void Render(World& world) override;
    // Shows a launch screen in the window: the main camera's sky and the
    // given screen texts in their places (see LaunchPicture). For the time
    // before the first frame, whose shaders the driver may take a while to
    // build.
    void RenderLaunchScreen(World& world, const std::vector<Text*>& texts);
    // The next frame is drawn whole, its shadow map too (something else drew
    // over the window).
    void Invalidate() {
        damage.Invalidate();
        sceneDamage.Invalidate();
        shadowMapFilled = stillLayerFilled = stillSceneFilled = false;
        movingArea.reset();
    }

    const GlFrameStats& Stats() const { return stats; }
    // The window's rectangles the last frame drew again, none overlapping
    // another (in pixels from the bottom left).
    const std::vector<PixelRect>& WindowRegions() const { return windowRegions; }
    SpriteAtlas& Sprites() { return sprites; }
    GlyphAtlas& Glyphs() { return glyphs; }
    GlRendererSettings& Settings() { return settings; }

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 emission;     // rgb; a: 1 lit + 2 receives shadows
        glm::vec4 uvTransform;  // scale xy, offset zw
    };
    struct Item {
        const GlMesh* mesh;
        const GlMesh* shadowMesh;  // the same shape, as coarse as the shadow map allows
        Instance instance;
        glm::vec3 centre;
        float radius;
        glm::mat4 box;      // maps the unit cube (-0.5..0.5 each way) onto a box in the world that holds it
        PixelRect rect;     // the window's pixels it may cover, through every camera that draws it
        std::uint64_t key;  // groups draws: shader variant, sidedness, size, texture, mesh
        std::uint64_t hash; // everything it is drawn with
        std::uint64_t shadowHash;  // everything its shadow is drawn with
        GLuint texture;
        int variant;        // 1 receives shadows + 2 textured
        int layer;
        bool transparent;
        bool doubleSided;
        bool castShadows;
    };
    struct MeshVariant {
        GlProgram program;
        GLint viewProj = -1, lightViewProj = -1, normalOffset = -1, lightDirection = -1, lightColor = -1,
              ambient = -1, shadowTexel = -1, shadowStrength = -1;
        std::uint64_t pass = 0;  // the camera pass its uniforms were last set for
        bool failed = false;
    };
    struct QuadVariant {
        GlProgram program;
        GLint viewProj = -1;
        std::uint64_t pass = 0;
        bool failed = false;
    };
    static constexpr int kMeshVariants = 4;
    struct Sorted {
        float depth;
        std::uint32_t item;
    };
    // What one camera draws this frame.
    struct CameraList {
        Camera* camera = nullptr;
        glm::mat4 viewProj{1.0f};
        // Items, in drawing order: opaque ones that stand still before those
        // that move, so that a still layer copied under the moving ones
        // gives the same pixels as drawing both.
        std::vector<std::uint32_t> stillOpaque, opaque, transparent;
        CameraList() {  // room for every item a camera may draw, as the renderer's own lists have
            stillOpaque.reserve(2048);
            opaque.reserve(2048);
            transparent.reserve(512);
        }
        int worldCanvases = 0, blended = 0, overlays = 0;  // quad segments
        // Whether its pass over the scene changes anything: a camera that
        // draws nothing there and clears only depth no later pass reads is
        // left out.
        bool scenePass = true;
    };
    enum class WindowPixels { Unknown, Marked, Kept, Lost };
    static constexpr int kMaxRegions = 8;
    static constexpr std::uint64_t kLevelsOfDetailFrame = 3;  // when every level of detail is made ahead
    // A region of the scene costs far more than one of the window: every
    // moving mesh in it goes through the driver's vertex work again. So two
    // are drawn as one unless that shades many more pixels (tiles of the
    // window; see DamageGrid::kRectangleCost).
    static constexpr long long kSceneRectangleCost = 160;
    static constexpr std::size_t kMaxLayerMends = 3;  // rectangles of the still layer drawn again, a frame
    static constexpr std::size_t kMaxShadowPatches = 3;  // passes of still items under moving shadows, a region
    static constexpr std::uint64_t kShadowSalt = 0x5bd1e995u;  // keeps a caster's shadow apart from the caster

    void Gather(RenderScene& scene, const Camera* main, bool shadows);
    void SortCameras(RenderScene& scene);
    // Each camera's items in view and its quads; then the screen's quads.
    void GatherCameraLists(World& world);
    void GatherScreenQuads(World& world);
    bool DrawsIntoScene(const CameraList& list) const;
    // Which cameras' passes over the scene change anything.
    void FindScenePasses();
    // Moves a camera's opaque items that have stayed the same for a while
    // to its still list.
    void SplitStill(CameraList& list);
    // True when the shadow map holds this frame's casters.
    bool DrawShadows();
    void DrawCasters(const std::vector<std::uint32_t>& casters);
    // The regions to draw: the whole window, or what changed (in the
    // window, and in the scene alone).
    void FindDamage(bool partial);
    std::uint64_t FrameKey() const;
    // Where each quad of a segment lands in the window.
    void PlaceQuads(int segment, const glm::mat4& viewProj);
    // A segment's quads into a grid, in their order.
    void AddQuadDamage(int segment, DamageGrid& grid);
    // The screen's quads into the window's grid; an opaque one hides what
    // lies under it.
    void AddScreenQuadDamage();
    // The pixels an upright quad certainly paints (their centres inside
    // it); empty for one turned on the screen.
    static PixelRect PaintedPixels(const glm::mat4& viewProj, const glm::vec3 (&corners)[4], int width, int height);
    PixelRect PointsOnScreen(const glm::mat4& viewProj, const glm::vec3* points, int count) const;
    PixelRect BoxOnScreen(const glm::mat4& viewProj, const glm::mat4& box) const;
    // The same for a target of another size (the shadow map).
    static PixelRect PointsOn(const glm::mat4& viewProj, const glm::vec3* points, int count, int width, int height);
    static PixelRect BoxOn(const glm::mat4& viewProj, const glm::mat4& box, int width, int height);
    // The pixels that points already in clip space cover.
    static PixelRect ClipPointsOn(const glm::vec4* points, int count, int width, int height);
    // A box's eight corners from its centre and half its three edges (any space).
    static void BoxCorners(const glm::vec4& centre, const glm::vec4 (&halfEdges)[3], glm::vec4* corners);
    PixelRect ShadowOnScreen(const Item& caster) const;
    PixelRect SceneRegion(const PixelRect& region) const;
    PixelRect WindowRegion(const PixelRect& inScene) const;
    bool PartialRedrawWanted() const;
    // Whether this frame may draw only what changed (reads back the pixel
    // marked after the first frame).
    bool WindowKeepsPixels();
    void MarkWindowPixel();
    std::uint32_t ReadWindowPixel() const;
    // Scissors to a region of the bound target (none for all of it).
    void Scissor(const PixelRect& region) const;
    void DrawRegions();
    // The cameras' passes over a region of the window; `clearedAhead`: the
    // region of the scene's target is cleared or copied from the still layer
    // already; `stillDrawn`: copied, so the still items are in it.
    void DrawScene(const PixelRect& scene, bool clearedAhead, bool stillDrawn);
    // The world's quads drawn over the window, and the screen's.
    void DrawWindowQuads(const PixelRect& region);
    // `clear`: the camera clears as it says (false: the region was cleared
    // ahead); `stillDrawn`: its still opaque items are in the target already.
    void DrawCamera(const CameraList& list, const PixelRect& scene, bool clear, bool stillDrawn);
    // Starts a camera's opaque meshes, shadowed from `shadowTexture`.
    void BeginOpaque(const CameraList& list, GLuint shadowTexture);
    // Whether this frame's scene regions start from the still layer; draws
    // the layer again when what it holds changed.
    bool PrepareStillLayer();
    // Whether the still items are those the layer holds.
    bool SameLayerEntries() const;
    // Gathers into layerMends where the layer's items changed; false when
    // that is so much of it that it is better drawn whole.
    bool FindLayerMends();
    // The first camera's still items drawn afresh within rectangles of the
    // bound target (scene texels), shadowed from `shadowTexture`.
    void DrawStillItems(const std::vector<PixelRect>& rects, GLuint shadowTexture);
    // Where moving shadows fall in a region of the scene's target, the still
    // items are drawn afresh with the whole shadow map.
    void DrawStillUnderShadows(const PixelRect& texels);
    // Whether a caster's shadow is in the shadow map's still layer.
    bool ShadowIsStill(const Item& caster) const;
    // How each scene region starts, set ahead of drawing any: copied from
    // the still layer, cleared, or left for its cameras to clear.
    enum class RegionStart { Copied, Cleared, Fresh };
    void StartSceneRegions(bool stillLayer);
    // A region over earlier ones starts afresh where they overlap, as it
    // started.
    void RestoreOverlaps(std::size_t region);
    // Gathers into shadowPatches where moving shadows fall in a region of
    // the scene's target; their area.
    long long ShadowPatches(const PixelRect& texels);
    bool FirstCameraClearsColour() const;
    // The colour the scene's target starts from in a region.
    glm::vec4 SceneClearColour() const;
    // Sets the matrices for the variants' uniforms.
    void BeginPass(const glm::mat4& viewProj);
    void AddWorldCanvases(World& world, const Camera& camera);
    void AddTexts3D(World& world, const Camera& camera);
    // The items of a list that overlap the window region `scene`.
    void DrawItems(const std::vector<std::uint32_t>& drawList, const PixelRect& scene);
    // The quads of a segment that overlap a window region.
    void DrawQuads(int segment, const glm::mat4& viewProj, const PixelRect& region);
    // The instances of the listed items into the instance buffer, in order.
    void UploadInstances(const std::vector<std::uint32_t>& drawList);
    MeshVariant* UseMeshVariant(int variant);
    QuadVariant* UseQuadVariant(int variant);
    bool BuildMeshVariant(int variant, std::string& error);
    bool BuildQuadVariant(int variant, std::string& error);
    bool BuildShadowProgram(std::string& error);
    // Builds the shadow program on first use; false (said once) when it fails.
    bool ShadowProgramReady();
    void BindMultisampleTarget();
    // With settings.profile: adds the time since the last mark to a phase.
    void Mark(GlFrameStats::Phase phase);
    void ResolveMultisampleTarget();
    void AddCanvas(Canvas& canvas);
    void AddGraphic(Graphic& graphic);
    void AddImage(Image& image, const glm::mat4& toWorld);
    // A big rounded rectangle on the screen as its shaded edges and a flat
    // inside; false (nothing added) when it is not worth it.
    bool AddRoundedPanel(const Rect& rect, const glm::mat4& toWorld, const glm::vec4& color, const QuadStyle& style);
    // The window pixels between two points of an element (through the
    // pass being gathered).
    float PixelLength(const glm::mat4& toWorld, glm::vec2 from, glm::vec2 to) const;
    // A fill's share of its element, its end moved to the nearest whole
    // pixel along `from`-`to` (and at least one pixel): a bar that drains
    // a little every frame then changes the window only when its end
    // crosses a pixel, and is not drawn again in between.
    float SnapFill(float amount, const glm::mat4& toWorld, glm::vec2 from, glm::vec2 to) const;
    void AddText(Text& text, const glm::mat4& toWorld);
    // A laid-out glyph's quad through `toWorld`; a screen text's is cut
    // down to where its shader covers anything at the size drawn.
    void AddGlyph(const PlacedGlyph& g, const glm::mat4& toWorld, const glm::vec4& color, const QuadStyle& style);
    // Lays out a screen text as it is drawn: each glyph (its corners in the
    // element's units) and its face.
    template <class Emit>
    void LayOutText(Text& text, const Emit& emit);
    void AddText3D(Text3D& text);
    void AddParticles(const ParticleSystem& system, const Camera& camera);

    GlDialect dialect;
    GlRendererSettings settings;
    MeshVariant meshVariants[kMeshVariants];
    QuadVariant quadVariants[QuadStyle::kVariants];
    GlProgram shadowProgram;
    GLint shadowViewProj = -1;
    bool shadowProgramFailed = false;
    // The camera pass being drawn: its matrices and light, for the variants' uniforms.
    std::uint64_t pass = 0;
    glm::mat4 passViewProj{1.0f};
    const Light* frameLight = nullptr;
    GlSceneTarget sceneTarget{dialect};
    bool scaledScene = false;           // this frame's scene goes through sceneTarget
    bool drawingScreenCanvases = false;  // quads are being added in pixels
    int sceneWidth = 0, sceneHeight = 0;  // the pixels the 3D scene is drawn at
    GLuint msaaFramebuffer = 0, msaaColor = 0, msaaDepth = 0;
    int msaaWidth = 0, msaaHeight = 0;
    // A window without a depth buffer has a full-size scene drawn into the
    // multisample target, with no samples, and copied over.
    bool windowHasDepth = true;
    // A multisampled target resolves into the window only when their colour
    // formats match (a browser's canvas has no alpha).
    bool windowHasAlpha = true;
    bool SceneInOwnTarget() const { return settings.multisamples > 0 || (!windowHasDepth && !scaledScene); }
    GlMeshCache meshes;
    GlLodMeshes lodMeshes;
    GlTextureLibrary textures;
    SpriteAtlas sprites;
    GlyphAtlas glyphs;
    TextLayout layout;
    QuadBatch quads;
    std::unique_ptr<GlShadowMap> shadowMap;
    GLuint instanceBuffer = 0;

    std::vector<Item> items;
    std::vector<Instance> staging;
    std::vector<std::uint32_t> order;
    std::vector<Sorted> sorted;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<Camera*> cameraOrder;
    std::vector<CameraList> cameraLists;
    std::vector<std::uint32_t> shadowOrder;
    std::vector<PixelRect> quadRects;  // where each of the frame's quads lands in the window
    int screenQuads = 0;  // quad segment
    glm::mat4 screenViewProj{1.0f};
    float lowestReceiver = 0.0f;  // of shadows, this frame
    std::uint64_t shadowMapCasters = 0, stillLayerCasters = 0;
    bool shadowMapFilled = false, stillLayerFilled = false;
    // Where the last frame's moving casters were drawn over the still layer,
    // in map texels; none when the map is to be drawn whole.
    std::optional<PixelRect> movingArea;
    SteadyHashes casterSteadiness;  // how long each caster's shadow has stayed the same
    // The shadows the still layer of the map was last drawn with (sorted),
    // and whether the map was made from that layer since.
    std::vector<std::uint64_t> stillShadowHashes;
    bool stillShadowsInMap = false;
    SteadyHashes itemSteadiness;  // how long each opaque item has stayed the same
    std::uint64_t stillSceneKey = 0;  // the frame the scene's still layer was drawn for
    // The items the layer holds, and this frame's still items: each one's
    // hash and the window pixels it may cover, sorted by hash.
    struct LayerEntry {
        std::uint64_t hash;
        PixelRect rect;
    };
    std::vector<LayerEntry> layerEntries, nextLayerEntries;
    std::vector<PixelRect> layerMends;  // scene texels to draw the layer again in
    bool stillSceneFilled = false;
    // Where this frame's shadows that are not in the map's still layer may
    // fall, in window pixels.
    std::vector<PixelRect> movingShadows;
    std::vector<PixelRect> shadowPatches;  // of one region, in scene texels
    std::vector<RegionStart> regionStarts;  // of this frame's scene regions
    std::vector<std::uint32_t> stillCasters, movingCasters;
    DamageGrid damage, sceneDamage;
    std::vector<PixelRect> windowRegions, sceneRegions;
    WindowPixels windowPixels = WindowPixels::Unknown;
    std::uint32_t markedPixel = 0;
    glm::mat4 lightViewProj{1.0f};
    glm::vec3 ambient{0.0f};
    bool shadowsDrawn = false;
    int screenWidth = 0, screenHeight = 0;
    std::uint64_t frame = 0;
    double lastMark = 0.0;
    GlFrameStats stats;
};

}  // namespace Engine
