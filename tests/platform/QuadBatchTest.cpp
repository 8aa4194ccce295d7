// Regrouping a segment's quads: quads of one variant come together where no
// quad in between lies under them, and overlapping quads keep their order.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gl/DamageGrid.h"
#include "platform/gl/QuadBatch.h"

namespace {

using Engine::PixelRect;
using Engine::QuadBatch;
using Engine::QuadStyle;

struct Quad {
    const char* name;
    QuadStyle::Kind kind;
    PixelRect rect;
};

// Adds the quads as one segment (each one's name kept in its x position);
// returns where they land, by quad.
std::vector<PixelRect> AddSegment(QuadBatch& batch, const std::vector<Quad>& quads) {
    std::vector<PixelRect> rects;
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const float x = static_cast<float>(i);
        const glm::vec3 corners[4] = {{x, 0, 0}, {x, 1, 0}, {x, 1, 0}, {x, 0, 0}};
        QuadStyle style;
        style.kind = quads[i].kind;
        batch.Add(corners, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(1.0f), glm::vec4(1.0f), style);
        rects.push_back(quads[i].rect);
    }
    batch.EndSegment();
    return rects;
}

std::string Order(const QuadBatch& batch, const std::vector<Quad>& quads, int segment) {
    std::string order;
    glm::vec3 corners[4];
    const QuadBatch::Segment& s = batch.GetSegment(segment);
    for (std::size_t q = s.firstQuad; q < s.endQuad; ++q) {
        batch.Corners(q, corners);
        order += quads[static_cast<std::size_t>(corners[0].x)].name;
    }
    return order;
}

TEST(QuadBatchRegroup, GathersAVariantPastQuadsItDoesNotOverlapOnly) {
    const PixelRect left{0, 0, 10, 10}, right{20, 0, 30, 10}, far{40, 0, 50, 10};
    const auto panel = QuadStyle::RoundedRectangle, text = QuadStyle::Glyph, icon = QuadStyle::Sprite;
    // Two cards side by side, each a panel with a text on it, then a third
    // panel over the second card's text (it must stay after that text) and
    // an icon apart from everything. The second card's panel joins the
    // first's, its text the first's text.
    const std::vector<Quad> quads = {{"A", panel, left}, {"a", text, left},   {"B", panel, right},
                                     {"b", text, right}, {"C", panel, right}, {"i", icon, far}};
    QuadBatch batch;
    std::vector<PixelRect> rects = AddSegment(batch, quads);
    EXPECT_EQ(batch.GetSegment(0).endRun - batch.GetSegment(0).firstRun, 6u);

    batch.Regroup(rects);
    EXPECT_EQ(Order(batch, quads, 0), "ABabCi");
    EXPECT_EQ(batch.GetSegment(0).endRun - batch.GetSegment(0).firstRun, 4u);
    // The rectangles moved with their quads.
    const std::vector<PixelRect> expected = {left, right, left, right, right, far};
    EXPECT_EQ(rects, expected);
}

TEST(QuadBatchRegroup, KeepsEachSegmentApart) {
    const PixelRect left{0, 0, 10, 10}, right{20, 0, 30, 10};
    const std::vector<Quad> first = {{"A", QuadStyle::Glyph, left}, {"B", QuadStyle::Sprite, right},
                                     {"C", QuadStyle::Glyph, right}};
    const std::vector<Quad> second = {{"D", QuadStyle::Sprite, left}, {"E", QuadStyle::Sprite, right}};
    QuadBatch batch;
    std::vector<PixelRect> rects = AddSegment(batch, first);
    const std::vector<PixelRect> more = AddSegment(batch, second);
    rects.insert(rects.end(), more.begin(), more.end());
    batch.Regroup(rects);
    // C overlaps B, so it stays after it; the second segment is one run.
    EXPECT_EQ(Order(batch, first, 0), "ABC");
    EXPECT_EQ(batch.GetSegment(1).firstQuad, 3u);
    EXPECT_EQ(batch.GetSegment(1).endRun - batch.GetSegment(1).firstRun, 1u);
    EXPECT_EQ(batch.GetSegment(0).endRun, batch.GetSegment(1).firstRun);
}

}  // namespace
