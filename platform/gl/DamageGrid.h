#pragma once
// Which parts of the window changed since the last frame, so that a renderer
// on a slow rasteriser can redraw only those and keep the rest of the
// window's pixels. Everything drawn in a frame reports the pixels it may
// touch and a hash of how it is drawn; each tile of the window keeps a hash
// of what touched it, and a tile whose hash differs from the last frame's is
// dirty. Things whose drawing order matters (blended quads) are mixed into
// a tile in that order; things whose order does not (depth-tested meshes)
// are summed, so that sorting them differently never looks like a change.
// Something opaque over whole tiles hides what they held: a change under a
// popup's card is no change of the window.
// The dirty tiles come out as a few rectangles: merging costs some clean
// pixels, each rectangle costs a pass over what overlaps it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// Pixels [x0, x1) x [y0, y1), origin at the bottom left.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool Overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    PixelRect Union(const PixelRect& o) const;
    PixelRect Intersection(const PixelRect& o) const;
    // The pixels a copy scaled by (sx, sy) touches, rounded outwards.
    PixelRect Scaled(float sx, float sy) const;
    bool operator==(const PixelRect&) const = default;
};

// The pixels of `rects` with each in one rectangle only, into `out`: where
// two overlap, the later gives the overlap up (cut into at most four).
void Disjoint(const std::vector<PixelRect>& rects, std::vector<PixelRect>& out);

class DamageGrid {
public:
    static constexpr int kTileSize = 16;
    // A rectangle's own cost, in tiles, by default: two rectangles closer
    // than this are cheaper drawn as one.
    static constexpr long long kRectangleCost = 24;

    DamageGrid();

    // Starts a frame of a window of this size. `key` hashes what changes
    // every pixel at once (the cameras, the light, the size): a new key,
    // like a new size, makes the whole window dirty.
    void Begin(int width, int height, std::uint64_t key);
    // Starts a frame as another grid stands now (its size, key and what
    // touched each tile), for a grid that sees all that one saw and more.
    void BeginFrom(const DamageGrid& other);
    void AddUnordered(const PixelRect& rect, std::uint64_t hash);
    void AddOrdered(const PixelRect& rect, std::uint64_t hash);
    // As AddOrdered, for something opaque that paints every pixel of
    // `covered` (within `rect`): a tile wholly inside shows it alone, so what
    // touched the tile before no longer counts.
    void AddOpaque(const PixelRect& rect, const PixelRect& covered, std::uint64_t hash);
    // The next frame is redrawn whole (something else drew over the window).
    void Invalidate() { invalid = true; }
    // Ends the frame: the dirty tiles as at most `maxRects` rectangles in
    // pixels (they may overlap), nothing when nothing changed; each
    // rectangle costs `rectangleCost` tiles of its own.
    const std::vector<PixelRect>& Finish(int maxRects, long long rectangleCost = kRectangleCost);
    // The pixels the last Finish asked to redraw.
    long long DirtyPixels() const;

    static std::uint64_t Hash(const void* data, std::size_t bytes, std::uint64_t seed = 0);
    static std::uint64_t Mix(std::uint64_t a, std::uint64_t b);

private:
    struct TileRect {
        int x0, y0, x1, y1;  // tiles, [x0, x1) x [y0, y1)
        long long Area() const { return static_cast<long long>(x1 - x0) * (y1 - y0); }
        TileRect Union(const TileRect& o) const;
    };
    // The tiles a pixel rectangle touches, clamped to the grid; false when none.
    bool TilesOf(const PixelRect& rect, TileRect& tiles) const;
    // What touched a tile this frame, to compare with the last frame's.
    std::uint64_t TileHash(std::size_t tile) const;
    void CollectDirtyRectangles();
    void MergeRectangles(int maxRects, long long rectangleCost);
    static long long MergeCost(const TileRect& a, const TileRect& b);

    int width = 0, height = 0, columns = 0, rows = 0;
    std::uint64_t frameKey = 0;
    bool invalid = true;
    std::vector<std::uint64_t> unordered, ordered, last;
    std::vector<TileRect> tileRects, open;
    std::vector<long long> pairCosts;  // of merging rectangles i < j, at [i * count + j]
    std::vector<PixelRect> rects;
};

}  // namespace Engine
