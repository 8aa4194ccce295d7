/*
 * Gathers quads on the CPU and draws them in runs that share one variant. Add appends vertices and
 * keeps runs, hashes and variants in step; EndSegment closes a stretch of quads, and Regroup
 * reorders quads within each stretch so that equal variants lie together, without changing which
 * of two overlapping quads is drawn later. Upload belongs after Regroup, since regrouping moves
 * the vertices, and Draw then issues one run. Clear empties the batch for the next round.
 */
#include "platform/gl/QuadBatch.h"

#include "platform/gl/DamageGrid.h"

#include <algorithm>
#include <glm/common.hpp>
#include <cstddef>
#include <cstdint>

namespace Engine {

QuadBatch::QuadBatch() {
    vertices.reserve(4 * 2048);
    runs.reserve(256);
    hashes.reserve(2048);
    variants.reserve(2048);
    segments.reserve(16);
}

QuadBatch::~QuadBatch() {
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
}

void QuadBatch::CreateBuffers() {
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    std::vector<std::uint16_t> indices(kMaxQuads * 6);
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
        // Four vertices a quad and 16-bit indices allow 16384 quads at most, as the last index is
        // then 65535; kMaxQuads must stay within that. Quad 1 gets 4 5 6 and 4 6 7.
        const auto base = static_cast<std::uint16_t>(q * 4);
        const std::uint16_t quad[6] = {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
                                       base, static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const auto attribute = [&](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    // These numbers must match the attribute locations in the shaders that draw the batch.
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 2, offsetof(Vertex, local));
    attribute(4, 4, offsetof(Vertex, shape));
    attribute(5, 4, offsetof(Vertex, radial));
    attribute(6, 1, offsetof(Vertex, gray));
    glBindVertexArray(0);
}

void QuadBatch::Add(const glm::vec3 (&corners)[4], glm::vec2 uvMin, glm::vec2 uvMax, glm::vec2 localMin,
                    glm::vec2 localMax, const glm::vec4& color, const QuadStyle& style) {
    const std::size_t index = QuadCount();
    // Quads past the limit are dropped, as the index buffer has no entries for them.
    if (index >= kMaxQuads) return;
    const int variant = style.Variant();
    // The first test starts a run at each segment's beginning, so no run spans two segments, and
    // keeps back() off an empty list.
    if (runs.size() == segmentFirstRun || runs.back().variant != variant) runs.push_back(Run{variant, index, 0});
    ++runs.back().count;
    variants.push_back(static_cast<std::uint8_t>(variant));
    const glm::vec2 uv[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
    const glm::vec2 local[4] = {{localMin.x, localMin.y}, {localMin.x, localMax.y}, {localMax.x, localMax.y},
                                {localMax.x, localMin.y}};
    // To the window's 8 bits a channel: a colour that drifts by less than
    // a step (a gradient followed every frame) leaves the quad as it was,
    // so it keeps its hash and is not drawn again.
    const glm::vec4 steps = glm::round(color * 255.0f) / 255.0f;
    const glm::vec4 c(glm::vec3(steps) * steps.a, steps.a);
    for (int i = 0; i < 4; ++i) {
        const glm::vec3& p = corners[i];
        vertices.push_back(Vertex{{p.x, p.y, p.z},
                                  {uv[i].x, uv[i].y},
                                  {c.r, c.g, c.b, c.a},
                                  {local[i].x, local[i].y},
                                  {0.0f, style.cornerRadius, style.halfSize.x, style.halfSize.y},
                                  {style.radial.x, style.radial.y, style.radial.z, style.radial.w},
                                  style.gray});
    }
    hashes.push_back(DamageGrid::Hash(&vertices[index * 4], 4 * sizeof(Vertex), static_cast<std::uint64_t>(variant)));
}

// Call it before Regroup, which rebuilds the runs from closed segments alone; quads still open
// would lose theirs.
int QuadBatch::EndSegment() {
    segments.push_back(Segment{segmentFirstRun, runs.size(), segmentFirstQuad, QuadCount()});
    segmentFirstRun = runs.size();
    segmentFirstQuad = QuadCount();
    return static_cast<int>(segments.size()) - 1;
}

void QuadBatch::Corners(std::size_t quad, glm::vec3 (&corners)[4]) const {
    for (std::size_t i = 0; i < 4; ++i) {
        const float* p = vertices[quad * 4 + i].position;
        corners[i] = glm::vec3(p[0], p[1], p[2]);
    }
}

// `rects` holds one rectangle per quad, in quad order, and is reordered along with them.
void QuadBatch::Regroup(std::vector<PixelRect>& rects) {
    runs.clear();
    for (Segment& segment : segments) {
        FindGroups(segment, rects);
        segment.firstRun = runs.size();
        ApplyGroups(segment, rects);
        segment.endRun = runs.size();
    }
    segmentFirstRun = runs.size();
}

// Walks the quads in order and puts each in the first group of its variant that is not before a
// group it overlaps. For variants A, B, A the third quad joins the first if it is clear of the
// second, giving two runs instead of three; otherwise it opens a third group.
void QuadBatch::FindGroups(const Segment& segment, const std::vector<PixelRect>& rects) {
    groups.clear();
    // Each group is a linked list through this array, indexed from the segment's first quad; the
    // group's count, not a marker, ends a walk.
    nextInGroup.assign(segment.endQuad - segment.firstQuad, 0);
    for (std::size_t q = segment.firstQuad; q < segment.endQuad; ++q) {
        const PixelRect& rect = rects[q];
        // The last group with a quad under this one: it must come after that.
        std::size_t after = 0;
        for (std::size_t g = groups.size(); g > 0 && after == 0; --g) {
            if (!groups[g - 1].area.Overlaps(rect)) continue;
            for (std::uint32_t k = groups[g - 1].firstQuad, n = 0; n < groups[g - 1].count;
                 k = nextInGroup[k - segment.firstQuad], ++n)
                if (rects[k].Overlaps(rect)) {
                    after = g;
                    break;
                }
        }
        // `after` counts from 1, with 0 for none. The overlapped group itself may be joined, since
        // a new quad goes to its end and is drawn later.
        std::size_t join = after > 0 ? after - 1 : 0;
        const int own = variants[q];
        while (join < groups.size() && groups[join].variant != own) ++join;
        const auto quad = static_cast<std::uint32_t>(q);
        if (join == groups.size()) {
            groups.push_back(Group{own, rect, quad, 1, quad});
            continue;
        }
        Group& group = groups[join];
        nextInGroup[group.lastQuad - segment.firstQuad] = quad;
        group.lastQuad = quad;
        ++group.count;
        group.area = group.area.Union(rect);
    }
}

void QuadBatch::ApplyGroups(const Segment& segment, std::vector<PixelRect>& rects) {
    // The new order is built aside, as writing in place would overwrite quads not yet moved.
    vertexScratch.clear();
    hashScratch.clear();
    rectScratch.clear();
    std::size_t at = segment.firstQuad;
    for (const Group& group : groups) {
        runs.push_back(Run{group.variant, at, group.count});
        // The variants can be filled in place because the groups hold their own.
        std::fill_n(variants.begin() + static_cast<std::ptrdiff_t>(at), group.count,
                    static_cast<std::uint8_t>(group.variant));
        at += group.count;
        for (std::uint32_t k = group.firstQuad, n = 0; n < group.count; k = nextInGroup[k - segment.firstQuad], ++n) {
            vertexScratch.insert(vertexScratch.end(), vertices.begin() + k * 4, vertices.begin() + k * 4 + 4);
            hashScratch.push_back(hashes[k]);
            rectScratch.push_back(rects[k]);
        }
    }
    std::copy(vertexScratch.begin(), vertexScratch.end(), vertices.begin() + segment.firstQuad * 4);
    std::copy(hashScratch.begin(), hashScratch.end(), hashes.begin() + segment.firstQuad);
    std::copy(rectScratch.begin(), rectScratch.end(), rects.begin() + segment.firstQuad);
}

void QuadBatch::Upload() {
    if (!vertexArray) CreateBuffers();
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Gives the buffer a new store each time, so the driver need not wait for draws still reading
    // the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(0);
}

void QuadBatch::Clear() {
    vertices.clear();
    runs.clear();
    hashes.clear();
    variants.clear();
    segments.clear();
    segmentFirstRun = segmentFirstQuad = 0;
}

// The offset is in bytes: with 2-byte indices, a run from quad 10 starts at 10 * 6 * 2 = 120. The
// vertex array must be bound first, as Upload leaves none bound.
void QuadBatch::Draw(const Run& run) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count * 6), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(run.first * 6 * sizeof(std::uint16_t)));
}

}  // namespace Engine
