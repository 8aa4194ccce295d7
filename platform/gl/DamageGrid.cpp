/*
 * Finds which parts of a window changed since the last finished frame, by folding hashes of what
 * is drawn into tiles and comparing them with the tiles of the frame before. A frame calls Begin
 * or BeginFrom, then the Add methods, then Finish, which gathers the differing tiles into
 * rectangles, merges those and returns them in pixels. `last` carries the tile hashes from frame
 * to frame. A new window size or key sets `invalid`, and Finish then returns the whole window.
 */
#include "platform/gl/DamageGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Engine {

namespace {
constexpr std::uint64_t kOrderedSeed = 0x6a09e667f3bcc909ull;
}

PixelRect PixelRect::Union(const PixelRect& o) const {
    // An empty rectangle still has coordinates, which would stretch the result if they took part.
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::Intersection(const PixelRect& o) const {
    // Rectangles that do not meet give crossed edges, so test the result with Empty() before using
    // it.
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelRect PixelRect::Scaled(float sx, float sy) const {
    // Rounds outwards so that no touched pixel is lost: 3 to 5 scaled by 1.5 is 4.5 to 7.5, and
    // becomes 4 to 8.
    return {static_cast<int>(std::floor(static_cast<float>(x0) * sx)),
            static_cast<int>(std::floor(static_cast<float>(y0) * sy)),
            static_cast<int>(std::ceil(static_cast<float>(x1) * sx)),
            static_cast<int>(std::ceil(static_cast<float>(y1) * sy))};
}

// Covers the same pixels as `rects`, each of them once. `out` is cleared first, so it must not be
// the same vector as `rects`.
void Disjoint(const std::vector<PixelRect>& rects, std::vector<PixelRect>& out) {
    out.clear();
    for (const PixelRect& rect : rects) {
        if (rect.Empty()) continue;
        // Cut the pieces of this rectangle against each earlier one kept;
        // pieces the earlier ones leave whole stay as they are.
        const std::size_t earlier = out.size();
        out.push_back(rect);
        for (std::size_t e = 0; e < earlier; ++e) {
            const PixelRect cut = out[e];
            for (std::size_t p = earlier; p < out.size();) {
                const PixelRect piece = out[p];
                if (!piece.Overlaps(cut)) {
                    ++p;
                    continue;
                }
                // The last piece fills the gap and `p` stays put, so the piece moved here is
                // tested next.
                out[p] = out.back();
                out.pop_back();
                const int y0 = std::max(piece.y0, cut.y0), y1 = std::min(piece.y1, cut.y1);
                // What is left above and below at full width, then left and right between them.
                // Cutting {2, 3, 6, 7} from {0, 0, 10, 10} leaves areas of 30, 30, 8 and 16, which
                // is 100 less the 16 cut away. Strips that come out empty are dropped.
                const PixelRect rest[4] = {{piece.x0, piece.y0, piece.x1, cut.y0},
                                           {piece.x0, cut.y1, piece.x1, piece.y1},
                                           {piece.x0, y0, cut.x0, y1},
                                           {cut.x1, y0, piece.x1, y1}};
                for (const PixelRect& r : rest)
                    if (!r.Empty()) out.push_back(r);
            }
        }
    }
}

DamageGrid::TileRect DamageGrid::TileRect::Union(const TileRect& o) const {
    // Unlike PixelRect::Union this has no test for empty input, so both rectangles must hold
    // tiles.
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

std::uint64_t DamageGrid::TileHash(std::size_t tile) const { return Mix(unordered[tile], ordered[tile]); }

DamageGrid::DamageGrid() {
    tileRects.reserve(256);
    open.reserve(64);
    rects.reserve(64);
    pairCosts.reserve(64 * 64);  // the pairs of as many rectangles as a busy frame of play finds
}

// Treats `a` and `b` differently, so swapping them changes the result; the ordered hashes depend
// on that. The arithmetic is unsigned and may wrap.
std::uint64_t DamageGrid::Mix(std::uint64_t a, std::uint64_t b) {
    std::uint64_t x = a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    return x;
}

std::uint64_t DamageGrid::Hash(const void* data, std::size_t bytes, std::uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    // The length goes in first because the tail is padded with zeros: the bytes {1} and {1, 0}
    // give the same last word and differ only here.
    std::uint64_t h = Mix(seed, bytes);
    for (; bytes >= 8; bytes -= 8, p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        h = Mix(h, word);
    }
    if (bytes > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, bytes);
        h = Mix(h, word);
    }
    return h;
}

void DamageGrid::Begin(int windowWidth, int windowHeight, std::uint64_t key) {
    if (windowWidth != width || windowHeight != height) {
        width = std::max(windowWidth, 0);
        height = std::max(windowHeight, 0);
        // Rounds up, so a window that ends inside a tile still has that tile; its last column or
        // row is then only partly in the window.
        columns = (width + kTileSize - 1) / kTileSize;
        rows = (height + kTileSize - 1) / kTileSize;
        const auto tiles = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
        unordered.assign(tiles, 0);
        ordered.assign(tiles, kOrderedSeed);
        last.assign(tiles, 0);
        invalid = true;
    }
    // Only ever raised here and lowered in Finish, so a frame begun and never finished does not
    // lose the full redraw.
    if (key != frameKey) invalid = true;
    frameKey = key;
    std::fill(unordered.begin(), unordered.end(), 0);
    std::fill(ordered.begin(), ordered.end(), kOrderedSeed);
}

// Takes over the other grid's hashes as they stand, so call it after that grid's Add calls. `last`
// stays this grid's own: Finish compares with what this grid finished before, not with the other's
// history.
void DamageGrid::BeginFrom(const DamageGrid& other) {
    Begin(other.width, other.height, other.frameKey);
    unordered = other.unordered;
    ordered = other.ordered;
}

bool DamageGrid::TilesOf(const PixelRect& rect, TileRect& tiles) const {
    const PixelRect r = rect.Intersection(PixelRect{0, 0, width, height});
    if (r.Empty()) return false;
    // The right and bottom edges are exclusive, hence the - 1 before dividing. With tiles of 32
    // pixels, say, an edge at 64 ends at tile 2, while 65 ends at tile 3. Clipping has made the
    // values non-negative, so division rounds down.
    tiles = {r.x0 / kTileSize, r.y0 / kTileSize, (r.x1 - 1) / kTileSize + 1, (r.y1 - 1) / kTileSize + 1};
    return true;
}

// Adding gives the same sum in whatever order the items come. Unlike exclusive or, it also does
// not let two equal items cancel each other out.
void DamageGrid::AddUnordered(const PixelRect& rect, std::uint64_t hash) {
    TileRect t{};
    if (!TilesOf(rect, t)) return;
    for (int y = t.y0; y < t.y1; ++y)
        for (int x = t.x0; x < t.x1; ++x) unordered[static_cast<std::size_t>(y * columns + x)] += hash;
}

// Chains each hash onto the tile's earlier ones, so two items that swap places make their shared
// tiles dirty.
void DamageGrid::AddOrdered(const PixelRect& rect, std::uint64_t hash) {
    TileRect t{};
    if (!TilesOf(rect, t)) return;
    for (int y = t.y0; y < t.y1; ++y)
        for (int x = t.x0; x < t.x1; ++x) {
            std::uint64_t& tile = ordered[static_cast<std::size_t>(y * columns + x)];
            tile = Mix(tile, hash);
        }
}

// For an item that hides what lies under it within `covered`. Tiles wholly covered forget what was
// added before, so a change beneath the item does not make them dirty; the other tiles of `rect`
// chain the hash as AddOrdered does.
void DamageGrid::AddOpaque(const PixelRect& rect, const PixelRect& covered, std::uint64_t hash) {
    TileRect t{};
    if (!TilesOf(rect, t)) return;
    // The tiles whose pixels in the window are all covered (a tile past the
    // window's edge has only its part inside).
    const PixelRect c = covered.Intersection(PixelRect{0, 0, width, height});
    const auto firstWhole = [](int from) { return (from + kTileSize - 1) / kTileSize; };
    // Starts round up and ends round down, except at the window's edge. With 32 pixel tiles, say,
    // a cover from 10 to 100 holds tiles 1 and 2 whole; in a window 100 wide it also holds tile 3,
    // whose part inside ends at 100.
    const TileRect whole{firstWhole(c.x0), firstWhole(c.y0), c.x1 == width ? columns : c.x1 / kTileSize,
                         c.y1 == height ? rows : c.y1 / kTileSize};
    for (int y = t.y0; y < t.y1; ++y)
        for (int x = t.x0; x < t.x1; ++x) {
            const auto tile = static_cast<std::size_t>(y * columns + x);
            if (!c.Empty() && x >= whole.x0 && x < whole.x1 && y >= whole.y0 && y < whole.y1) {
                unordered[tile] = 0;
                ordered[tile] = Mix(kOrderedSeed, hash);
            } else {
                ordered[tile] = Mix(ordered[tile], hash);
            }
        }
}

// The returned reference is to `rects`, which the next call overwrites.
const std::vector<PixelRect>& DamageGrid::Finish(int maxRects, long long rectangleCost) {
    rects.clear();
    if (invalid) {
        // The hashes are stored here too, so that the next frame has something to compare with.
        for (std::size_t i = 0; i < last.size(); ++i) last[i] = TileHash(i);
        invalid = false;
        if (width > 0 && height > 0) rects.push_back({0, 0, width, height});
        return rects;
    }
    CollectDirtyRectangles();
    // At least 1, because the limit is later cast to an unsigned type, where a negative one would
    // turn huge.
    MergeRectangles(std::max(maxRects, 1), rectangleCost);
    for (const TileRect& t : tileRects)
        rects.push_back({t.x0 * kTileSize, t.y0 * kTileSize, std::min(t.x1 * kTileSize, width),
                         std::min(t.y1 * kTileSize, height)});
    return rects;
}

void DamageGrid::CollectDirtyRectangles() {
    // Runs of dirty tiles along each row; a run under one of the same
    // columns in the row below grows that rectangle upwards.
    tileRects.clear();
    open.clear();
    for (int y = 0; y < rows; ++y) {
        const std::size_t openBefore = open.size();
        for (int x = 0; x < columns;) {
            const auto i = static_cast<std::size_t>(y * columns + x);
            const std::uint64_t tile = TileHash(i);
            const bool dirty = tile != last[i];
            // Storing while scanning is what makes this frame the next one's reference, so this
            // may run only once a frame.
            last[i] = tile;
            if (!dirty) {
                ++x;
                continue;
            }
            int end = x + 1;
            for (; end < columns; ++end) {
                const auto j = static_cast<std::size_t>(y * columns + end);
                const std::uint64_t next = TileHash(j);
                if (next == last[j]) break;
                last[j] = next;
            }
            // Only a run of exactly the same columns grows a rectangle. Columns 2 and 3 dirty in
            // rows 0 and 1 give {2, 0, 4, 2}; if row 1 also had column 4, it would start a
            // rectangle of its own.
            const auto above = std::find_if(open.begin(), open.begin() + static_cast<std::ptrdiff_t>(openBefore),
                                            [&](const TileRect& r) { return r.x0 == x && r.x1 == end && r.y1 == y; });
            if (above != open.begin() + static_cast<std::ptrdiff_t>(openBefore)) above->y1 = y + 1;
            else open.push_back({x, y, end, y + 1});
            x = end;
        }
        // Rectangles that did not grow into this row are finished.
        for (std::size_t k = 0; k < open.size();) {
            if (open[k].y1 <= y) {
                tileRects.push_back(open[k]);
                open[k] = open.back();
                open.pop_back();
            } else {
                ++k;
            }
        }
    }
    tileRects.insert(tileRects.end(), open.begin(), open.end());
}

long long DamageGrid::MergeCost(const TileRect& a, const TileRect& b) {
    const TileRect box = a.Union(b);
    const long long overlapX = std::max(0, std::min(a.x1, b.x1) - std::max(a.x0, b.x0));
    const long long overlapY = std::max(0, std::min(a.y1, b.y1) - std::max(a.y0, b.y0));
    // The tiles of the joint box that neither rectangle covers. {0, 0, 2, 2} and {3, 0, 5, 2} have
    // a box of 10 tiles and cover 8, so merging costs 2. The overlap is taken off once because
    // merged boxes may overlap others.
    return box.Area() - (a.Area() + b.Area() - overlapX * overlapY);
}

void DamageGrid::MergeRectangles(int maxRects, long long rectangleCost) {
    // Greedy: always the pair that adds the fewest clean tiles, while that
    // is cheaper than a rectangle of its own or there are too many. Every
    // pair's cost is kept; a merge changes only the merged rectangle's.
    const std::size_t n = tileRects.size();
    pairCosts.resize(n * n);
    const auto cost = [&](std::size_t a, std::size_t b) -> long long& {
        // Each pair is stored once, under its smaller index first. The stride stays at the
        // starting `n` while the list shrinks, so kept costs do not move.
        return a < b ? pairCosts[a * n + b] : pairCosts[b * n + a];
    };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) cost(i, j) = MergeCost(tileRects[i], tileRects[j]);
    while (tileRects.size() > 1) {
        const std::size_t live = tileRects.size();
        long long best = std::numeric_limits<long long>::max();
        std::size_t bi = 0, bj = 0;
        for (std::size_t i = 0; i < live; ++i)
            for (std::size_t j = i + 1; j < live; ++j)
                if (cost(i, j) < best) {
                    best = cost(i, j);
                    bi = i;
                    bj = j;
                }
        // With a rectangle cost of 4 and a limit of 8, a cheapest merge of 6 is refused at 8
        // rectangles but made at 9; one of 4 or less is made at either count.
        if (best > rectangleCost && live <= static_cast<std::size_t>(maxRects)) break;
        tileRects[bi] = tileRects[bi].Union(tileRects[bj]);
        const std::size_t last = live - 1;
        // The last rectangle moves into the freed slot and its costs move with it. `bi` is below
        // `bj`, so the merged rectangle is never the one moved; its own costs are worked out
        // afresh below.
        if (bj != last) {
            tileRects[bj] = tileRects[last];
            for (std::size_t k = 0; k < last; ++k)
                if (k != bj) cost(bj, k) = cost(last, k);
        }
        tileRects.pop_back();
        for (std::size_t k = 0; k < last; ++k)
            if (k != bi) cost(bi, k) = MergeCost(tileRects[bi], tileRects[k]);
    }
}

// Sums the rectangles of the latest Finish; pixels that two of them share count twice.
long long DamageGrid::DirtyPixels() const {
    long long total = 0;
    for (const PixelRect& r : rects) total += r.Area();
    return total;
}

}  // namespace Engine
