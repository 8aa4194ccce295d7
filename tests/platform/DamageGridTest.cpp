// What a frame must redraw: the tiles whose drawing changed since the last
// frame, as a few rectangles that cover every one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/gl/DamageGrid.h"

namespace {

using Engine::DamageGrid;
using Engine::PixelRect;

// Portrait window size shared by all the tests; whole-window expectations and clipping are
// computed from it.
constexpr int kWidth = 540, kHeight = 960;

// One call to the grid: where something is drawn, a hash standing for how it looks, and which of
// the two Add methods receives it.
struct Drawn {
    PixelRect rect;
    std::uint64_t hash;
    bool ordered;
};

// Runs one whole frame: Begin, every item in list order, then Finish. The defaults keep size and
// key the same from call to call, so two calls on one grid differ only by what is drawn. The
// result is a reference handed on from Finish, so the tests read it before running the next frame
// on that grid.
const std::vector<PixelRect>& Frame(DamageGrid& grid, const std::vector<Drawn>& drawn, std::uint64_t key = 1,
                                    int maxRects = 8, long long rectangleCost = DamageGrid::kRectangleCost) {
    grid.Begin(kWidth, kHeight, key);
    for (const Drawn& d : drawn) {
        if (d.ordered) grid.AddOrdered(d.rect, d.hash);
        else grid.AddUnordered(d.rect, d.hash);
    }
    return grid.Finish(maxRects, rectangleCost);
}

// Checks pixel by pixel, so several rectangles may cover an area together. Edges are half-open: x0
// and y0 belong to a rectangle, x1 and y1 do not. An area that clips to nothing counts as covered.
bool Covers(const std::vector<PixelRect>& rects, const PixelRect& area) {
    // Every pixel of `area` (on the window) lies in one of the rectangles.
    const PixelRect clipped = area.Intersection({0, 0, kWidth, kHeight});
    for (int y = clipped.y0; y < clipped.y1; ++y)
        for (int x = clipped.x0; x < clipped.x1; ++x) {
            bool in = false;
            for (const PixelRect& r : rects) in = in || (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1);
            if (!in) return false;
        }
    return true;
}

// Overlapping rectangles count twice, so the sum is never less than the pixels really covered.
long long Area(const std::vector<PixelRect>& rects) {
    long long total = 0;
    for (const PixelRect& r : rects) total += r.Area();
    return total;
}

// The tests pick entries by index: 1 is the plate that moves, 2 and 3 are the overlapping ordered
// pair whose sequence matters.
const std::vector<Drawn> kScene = {
    {{0, 0, kWidth, kHeight}, 11, false},  // the floor
    {{100, 100, 140, 130}, 22, false},     // a plate
    {{300, 500, 380, 560}, 33, true},      // a card
    {{310, 510, 360, 530}, 44, true},      // its text
};

TEST(DamageGrid, TheFirstFrameAndAnyNewKeyOrSizeRedrawTheWholeWindow) {
    DamageGrid grid;
    EXPECT_EQ(Frame(grid, kScene), (std::vector<PixelRect>{{0, 0, kWidth, kHeight}}));
    // The same scene under the same key must give no rectangles, which shows that the full redraw
    // before it became the new baseline.
    EXPECT_TRUE(Frame(grid, kScene).empty()) << "nothing changed";
    EXPECT_EQ(Frame(grid, kScene, 2), (std::vector<PixelRect>{{0, 0, kWidth, kHeight}})) << "a new key";
    EXPECT_TRUE(Frame(grid, kScene, 2).empty());
    grid.Invalidate();
    EXPECT_EQ(Frame(grid, kScene, 2), (std::vector<PixelRect>{{0, 0, kWidth, kHeight}})) << "invalidated";
    // Called directly because Frame always passes the full window size. The key stays 2, so only
    // the width differs, and the whole window is due even with nothing added.
    grid.Begin(kWidth / 2, kHeight, 2);
    EXPECT_EQ(grid.Finish(8), (std::vector<PixelRect>{{0, 0, kWidth / 2, kHeight}})) << "a new size";
}

TEST(DamageGrid, AMovedThingRedrawsWhereItWasAndWhereItIsAndLittleElse) {
    DamageGrid grid;
    // Primes the grid: a first frame redraws everything and would hide what the move itself
    // causes.
    Frame(grid, kScene);
    std::vector<Drawn> moved = kScene;
    moved[1].rect = {400, 800, 440, 830};
    const std::vector<PixelRect>& rects = Frame(grid, moved);
    EXPECT_TRUE(Covers(rects, kScene[1].rect));
    EXPECT_TRUE(Covers(rects, moved[1].rect));
    // With 16-pixel tiles the old plate, x 100 to 140 and y 100 to 130, touches tiles from 96 to
    // 144 both ways, 3 by 3. The new place needs only 3 by 2, so the bound leaves a little room.
    EXPECT_LE(Area(rects), 2 * 9 * DamageGrid::kTileSize * DamageGrid::kTileSize) << "the 3 x 3 tiles of each";
    EXPECT_EQ(rects.size(), 2u) << "far apart, so not merged";
}

TEST(DamageGrid, OrderMattersOnlyForOrderedThings) {
    DamageGrid grid;
    Frame(grid, kScene);
    std::vector<Drawn> swapped = kScene;
    std::swap(swapped[0], swapped[1]);  // depth-tested: the same pixels
    EXPECT_TRUE(Frame(grid, swapped).empty());
    // The frame just checked is now the baseline, so this swap is the only difference the next one
    // sees.
    std::swap(swapped[2], swapped[3]);  // the text now under its card
    const std::vector<PixelRect>& rects = Frame(grid, swapped);
    EXPECT_TRUE(Covers(rects, kScene[3].rect));
    // The plate lies away from the card, so a change of order there must not spread to it.
    EXPECT_FALSE(Covers(rects, kScene[1].rect));
}

TEST(DamageGrid, ChangesAnywhereComeOutAsAtMostTheRectanglesAskedForAndCoverEveryChange) {
    DamageGrid grid;
    std::vector<Drawn> dots;
    // The multipliers scatter the dots while the remainders keep them on the window: dot 6 is at x
    // 582 % 520 = 62 and y 1398 % 940 = 458.
    for (int i = 0; i < 40; ++i) dots.push_back({{(i * 97) % 520, (i * 233) % 940, (i * 97) % 520 + 8, (i * 233) % 940 + 8},
                                                 static_cast<std::uint64_t>(i + 1), false});
    Frame(grid, dots);
    std::vector<Drawn> changed = dots;
    // Hashes 1 to 40 become 101 to 140, so every dot changes and no new hash equals an old one.
    for (Drawn& d : changed) d.hash += 100;
    // Forty scattered changes against a limit of four force merging, and merging must not lose a
    // dot.
    const std::vector<PixelRect>& rects = Frame(grid, changed, 1, 4);
    EXPECT_LE(rects.size(), 4u);
    for (const Drawn& d : dots) EXPECT_TRUE(Covers(rects, d.rect));
    // Things outside the window change nothing, and an empty rectangle draws nowhere.
    Frame(grid, changed);
    changed.push_back({{-50, -50, -10, -10}, 7, true});
    // Its x0 equals its x1, so it has no pixels despite being 60 tall.
    changed.push_back({{200, 200, 200, 260}, 8, false});
    EXPECT_TRUE(Frame(grid, changed).empty());
}

TEST(DamageGrid, ChangesApartAreDrawnAsOneWhereARectangleCostsMoreThanTheCleanTilesBetween) {
    // Two plates that move, 6 tiles apart: as one rectangle they would add
    // 48 clean tiles.
    const auto plates = [](std::uint64_t hash) {
        // The plates stay in place and only their hashes vary: plates(1) gives 1 and 2, plates(3)
        // gives 3 and 4. The floor keeps 11 and so causes no damage.
        return std::vector<Drawn>{{{0, 0, kWidth, kHeight}, 11, false},
                                  {{32, 32, 64, 160}, hash, false},
                                  {{160, 32, 192, 160}, hash + 1, false}};
    };
    for (const long long cost : {DamageGrid::kRectangleCost, 64LL}) {
        DamageGrid grid;
        Frame(grid, plates(1), 1, 8, cost);
        const std::vector<PixelRect>& rects = Frame(grid, plates(3), 1, 8, cost);
        // The gap from x 64 to 160 is 6 tiles and the plates are 8 tiles tall, hence 48. A cost of
        // 64 exceeds that and joins them; a cost of 48 or less keeps them apart.
        EXPECT_EQ(rects.size(), cost > 48 ? 1u : 2u) << "at a cost of " << cost;
        EXPECT_TRUE(Covers(rects, {32, 32, 64, 160}));
        EXPECT_TRUE(Covers(rects, {160, 32, 192, 160}));
    }
}

TEST(DamageGrid, DisjointRectanglesHoldEachPixelOnceAndNoneBeyond) {
    // Pixel counts on a small field: every pixel of the input in exactly one output rectangle.
    const std::vector<std::vector<PixelRect>> cases = {
        {{0, 0, 10, 10}, {20, 20, 30, 30}},                   // apart: as they are
        {{0, 0, 20, 20}, {5, 5, 15, 15}},                     // the second inside the first
        {{5, 5, 15, 15}, {0, 0, 20, 20}},                     // the first inside the second: a frame round it
        {{0, 0, 20, 10}, {10, 5, 30, 25}, {0, 8, 40, 12}},   // three crossing
        {{0, 0, 10, 10}, {0, 0, 10, 10}, {3, 3, 3, 9}},       // the same twice, and an empty one
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        std::vector<PixelRect> out;
        Engine::Disjoint(cases[c], out);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const auto in = [&](const PixelRect& r) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; };
                const bool wanted = std::any_of(cases[c].begin(), cases[c].end(), in);
                const auto held = std::count_if(out.begin(), out.end(), in);
                ASSERT_EQ(held, wanted ? 1 : 0) << "case " << c << " at " << x << "," << y;
            }
        for (const PixelRect& r : out) EXPECT_FALSE(r.Empty()) << "case " << c;
    }
}

}  // namespace
