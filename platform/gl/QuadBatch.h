#pragma once
// Quads gathered on the CPU and drawn with one upload: UI images and texts,
// world-space canvases, 3D texts and particles all go through it. Quads keep
// the order they were added in; neighbours that need the same shader
// variant are drawn together in one call. A frame's quads are added in
// segments, one per pass that draws them, uploaded once and drawn segment
// by segment, as often as the frame needs (once per redrawn region). The
// storage is kept between frames, so a steady frame does not allocate.
#include "platform/gl/GlApi.h"
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/gl/DamageGrid.h"

namespace Engine {

// How the quad program shades one quad (see GlShaderSources::kQuadFragment).
struct QuadStyle {
    // Flat: the colour alone, for plain rectangles on whole pixels (a dimmed
    // screen behind a popup is half a million pixels; shaded as a rounded
    // rectangle it costs three times as much on a software rasteriser).
    enum Kind { Sprite = 0, RoundedRectangle = 1, Glyph = 2, OutlinedGlyph = 3, Flat = 4 };
    Kind kind = RoundedRectangle;
    float cornerRadius = 0.0f;    // element units
    glm::vec2 halfSize{0.5f};     // element units
    glm::vec4 radial{0.0f};       // centre (0..1), start angle, signed sweep; sweep 0 = no radial fill
    float gray = 0.0f;

    // The shader variant: the kind, plus 4 for a radial fill, plus 8 for
    // grey; a flat quad (neither filled radially nor grey) is the last one.
    int Variant() const {
        return kind == Flat ? kFlatVariant : kind + (radial.w != 0.0f ? 4 : 0) + (gray > 0.0f ? 8 : 0);
    }
    static constexpr int kFlatVariant = 16;
    static constexpr int kVariants = 17;
};

class QuadBatch {
public:
    static constexpr std::size_t kMaxQuads = 16384;  // 16-bit indices

    QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;
    ~QuadBatch();

    // Corners in drawing space: bottom left, top left, top right, bottom
    // right. `local` is the part of the element the quad covers (0..1 each
    // way), `uvMin`/`uvMax` the texture coordinates at the bottom-left and
    // top-right corners. The colour is straight (not premultiplied).
    void Add(const glm::vec3 (&corners)[4], glm::vec2 uvMin, glm::vec2 uvMax, glm::vec2 localMin, glm::vec2 localMax,
             const glm::vec4& color, const QuadStyle& style);
    std::size_t QuadCount() const { return vertices.size() / 4; }

    struct Segment {
        std::size_t firstRun, endRun;    // runs [firstRun, endRun)
        std::size_t firstQuad, endQuad;  // quads [firstQuad, endQuad)
        bool Empty() const { return firstQuad == endQuad; }
    };
    // Closes the quads added since the last segment into one; its index.
    int EndSegment();
    const Segment& GetSegment(int segment) const { return segments[static_cast<std::size_t>(segment)]; }
    // A quad's corners as added, and a hash of everything it is drawn with.
    void Corners(std::size_t quad, glm::vec3 (&corners)[4]) const;
    std::uint64_t QuadHash(std::size_t quad) const { return hashes[quad]; }
    // Whether a quad paints every pixel it covers over whatever was there:
    // flat and of a colour with no transparency.
    bool Opaque(std::size_t quad) const {
        return variants[quad] == QuadStyle::kFlatVariant && vertices[quad * 4].color[3] >= 1.0f;
    }

    // Moves quads within each segment so that more quads of one variant
    // are neighbours, drawn in one call: a quad moves ahead of others only
    // where its rectangle overlaps none of theirs, so every pixel sees its
    // quads in the order they were added. `rects` (where each quad lands,
    // in one space for the whole segment) is moved with them. Called after
    // the last segment is closed; a software rasteriser pays for each change
    // of variant, and the order cards change it three or four times each.
    void Regroup(std::vector<PixelRect>& rects);
    // Sends the frame's quads to the GL; then segments can be drawn.
    void Upload();
    // Draws the quads of a segment for which wanted(quad) holds (each run of
    // one variant from its first such quad to its last), calling
    // bind(variant) before each run (a run is left out when bind returns
    // false). Returns the number of draw calls.
    template <class Bind, class Wanted>
    int DrawSegment(int segment, const Bind& bind, const Wanted& wanted) const;
    // Forgets the frame's quads and segments.
    void Clear();

private:
    struct Vertex {
        float position[3];
        float uv[2];
        float color[4];
        float local[2];
        float shape[4];
        float radial[4];
        float gray;
    };
    struct Run {
        int variant;
        std::size_t first, count;  // quads
    };
    void CreateBuffers();
    static void Draw(const Run& run);
    // Which group each quad of a segment joins (groups in drawing order,
    // each of one variant): the first of its variant after the last group
    // holding a quad it overlaps.
    void FindGroups(const Segment& segment, const std::vector<PixelRect>& rects);
    // Puts a segment's quads in the order of their groups, and its runs.
    void ApplyGroups(const Segment& segment, std::vector<PixelRect>& rects);

    std::vector<Vertex> vertices;
    std::vector<Run> runs;
    std::vector<std::uint64_t> hashes;  // one per quad
    std::vector<std::uint8_t> variants;  // one per quad
    std::vector<Segment> segments;
    std::size_t segmentFirstRun = 0, segmentFirstQuad = 0;
    // Regroup's working storage, kept between frames.
    struct Group {
        int variant;
        PixelRect area;                 // the union of its quads' rectangles
        std::uint32_t firstQuad, count;  // its quads' chain through nextInGroup, in the order added
        std::uint32_t lastQuad;
    };
    std::vector<Group> groups;
    std::vector<std::uint32_t> nextInGroup;  // by quad, from the segment's first
    std::vector<Vertex> vertexScratch;
    std::vector<std::uint64_t> hashScratch;
    std::vector<PixelRect> rectScratch;
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
};

template <class Bind, class Wanted>
int QuadBatch::DrawSegment(int segment, const Bind& bind, const Wanted& wanted) const {
    const Segment& s = GetSegment(segment);
    if (s.firstRun == s.endRun) return 0;
    glBindVertexArray(vertexArray);
    int draws = 0;
    for (std::size_t r = s.firstRun; r < s.endRun; ++r) {
        std::size_t first = runs[r].first, end = first + runs[r].count;
        while (first < end && !wanted(first)) ++first;
        while (end > first && !wanted(end - 1)) --end;
        if (first == end || !bind(runs[r].variant)) continue;
        Draw(Run{runs[r].variant, first, end - first});
        ++draws;
    }
    glBindVertexArray(0);
    return draws;
}

}  // namespace Engine
