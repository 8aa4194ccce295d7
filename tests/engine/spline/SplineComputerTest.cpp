/*
 * Checks paths laid through control points: their length, positions and directions along them,
 * travel by distance and projection back onto them. MakeSpline gives each path an object of its
 * own in the fixture's world. Percent runs from 0 to 1 by distance along the path and not by point
 * number, and many expected values follow from that. Straight paths give exact numbers to compare
 * with, while curves are tested by properties such as order, unit length and continuity. The later
 * tests cover replaced, missing and coincident points and lookups that start from a kept place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/World.h"
#include "engine/spline/SplineComputer.h"

namespace {

using Engine::SplineComputer;
using Engine::SplineDirection;
using Engine::SplinePoint;

// Sets positions only; the other fields keep the defaults of SplinePoint, and tests that need
// normals or sizes fill them in afterwards.
std::vector<SplinePoint> Points(std::initializer_list<glm::vec3> positions) {
    std::vector<SplinePoint> out;
    for (const auto& p : positions) out.emplace_back(p);
    return out;
}

class SplineComputerTest : public ::testing::Test {
protected:
    SplineComputer& MakeSpline(std::vector<SplinePoint> points) {
        auto& spline = world.CreateObject("path").AddComponent<SplineComputer>();
        spline.SetPoints(std::move(points));
        return spline;
    }
    Engine::World world;
};

TEST_F(SplineComputerTest, StraightPolylineIsAsLongAsItsPoints) {
    struct Case {
        std::vector<SplinePoint> points;
        double length;
    };
    // The points of each case lie on one line, since a smooth curve through a bend would be longer
    // than its segments. In the third case the segments (1, 2, 2) and (2, 4, 4) measure 3 and 6,
    // which makes 9.
    const std::vector<Case> cases = {
        {Points({{0, 0, 0}, {10, 0, 0}}), 10.0},
        {Points({{0, 0, 0}, {2, 0, 0}, {7, 0, 0}, {10, 0, 0}}), 10.0},
        {Points({{1, 1, 1}, {2, 3, 3}, {4, 7, 7}}), 9.0},
        {Points({{0, 0, 0}, {0, 0, -1}, {0, 0, -1.5f}, {0, 0, -8}}), 8.0},
    };
    for (const auto& c : cases) {
        const auto& spline = MakeSpline(c.points);
        EXPECT_NEAR(spline.CalculateLength(), c.length, 1e-6);
        // A quarter to three quarters is half the length wherever the points lie, because percent
        // follows distance.
        EXPECT_NEAR(spline.CalculateLength(0.25, 0.75), c.length / 2, 1e-6);
    }
}

TEST_F(SplineComputerTest, EvaluatesByDistanceAlongAStraightPath) {
    // Unevenly spaced points on the X axis: percent d / 10 lies at x = d.
    const auto& spline = MakeSpline(Points({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}, {10, 0, 0}}));
    // Counted by point instead, 0.25 would fall three quarters into the first segment, near x =
    // 0.75; by distance it must give 2.5.
    for (double d : {0.0, 0.5, 1.0, 2.5, 4.0, 6.3, 9.9, 10.0}) {
        const glm::vec3 p = spline.EvaluatePosition(d / 10.0);
        EXPECT_NEAR(p.x, d, 2e-3) << "distance " << d;
        EXPECT_NEAR(p.y, 0.0, 1e-6);
        EXPECT_NEAR(p.z, 0.0, 1e-6);
    }
    EXPECT_NEAR(spline.EvaluatePosition(0.1).x, 1.0, 1e-9);  // a control point lies exactly on the table
}

TEST_F(SplineComputerTest, CurvePassesThroughEveryControlPointInOrder) {
    const auto points = Points({{0, 0, 0}, {5, 0, 0}, {5, 0, 5}, {12, 2, 6}, {12, 0, -3}});
    const auto& spline = MakeSpline(points);
    // Starts below 0 so that the first point, which projects to 0, passes the strict comparison.
    double previous = -1.0;
    for (const auto& point : points) {
        const double percent = spline.Project(point.position);
        EXPECT_GT(percent, previous);
        EXPECT_LT(glm::length(spline.EvaluatePosition(percent) - point.position), 1e-4f);
        previous = percent;
    }
    EXPECT_DOUBLE_EQ(spline.Project(points.front().position), 0.0);
    EXPECT_DOUBLE_EQ(spline.Project(points.back().position), 1.0);
    // A smooth curve through a corner is longer than the chord, shorter than a detour.
    EXPECT_GT(spline.CalculateLength(), glm::length(points.back().position - points.front().position));
}

TEST_F(SplineComputerTest, LengthOfACircleSampledByItsPoints) {
    std::vector<SplinePoint> points;
    const float radius = 10.0f;
    // Twelve steps of 15 degrees make half a circle, with an arc of about 31.416. Straight chords
    // would add up to about 31.326, so the tolerance of 0.02 below only passes if the path really
    // curves.
    for (int degrees = 0; degrees <= 180; degrees += 15) {
        const float a = glm::radians(static_cast<float>(degrees));
        points.emplace_back(glm::vec3(radius * std::cos(a), 0, radius * std::sin(a)));
    }
    const auto& spline = MakeSpline(points);
    EXPECT_NEAR(spline.CalculateLength(), M_PI * radius, 0.02);
    EXPECT_NEAR(glm::length(spline.EvaluatePosition(0.5) - glm::vec3(0, 0, radius)), 0.0, 1e-3);
}

TEST_F(SplineComputerTest, SampleHasForwardAndUpFrame) {
    auto& spline = MakeSpline(Points({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}));
    const auto start = spline.Evaluate(0.0);
    EXPECT_NEAR(start.forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(start.up.y, 1.0f, 1e-5f);  // zero normals mean world up
    const auto end = spline.Evaluate(1.0);
    EXPECT_NEAR(end.forward.z, 1.0f, 1e-3f);
    // Forward is continuous through a control point.
    const double corner = spline.Project({4, 0, 0});
    // Either side of the corner a plain polyline would point along +X and then +Z, with a dot
    // product of 0; the smooth curve has to stay close to 1.
    const auto before = spline.Evaluate(corner - 1e-4);
    const auto after = spline.Evaluate(corner + 1e-4);
    EXPECT_GT(glm::dot(before.forward, after.forward), 0.999f);
    for (double p : {0.1, 0.5, 0.9}) {
        const auto s = spline.Evaluate(p);
        EXPECT_NEAR(glm::length(s.forward), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(s.forward, s.up), 0.0f, 1e-5f);
        // The sample's rotation turns +Z to forward and +Y to up.
        EXPECT_LT(glm::length(s.Rotation() * glm::vec3(0, 0, 1) - s.forward), 1e-4f);
        EXPECT_LT(glm::length(s.Rotation() * glm::vec3(0, 1, 0) - s.up), 1e-4f);
    }

    // Authored normals tilt the up direction; size and colour interpolate.
    auto points = Points({{0, 0, 0}, {10, 0, 0}});
    // The path runs along X, so a normal along Z is already perpendicular to it and can become the
    // up direction unchanged.
    points[0].normal = {0, 0, 1};
    points[1].normal = {0, 0, 1};
    points[0].size = 1.0f;
    points[1].size = 3.0f;
    spline.SetPoints(points);
    const auto mid = spline.Evaluate(0.5);
    EXPECT_NEAR(mid.up.z, 1.0f, 1e-5f);
    EXPECT_NEAR(mid.size, 2.0f, 1e-3f);
}

TEST_F(SplineComputerTest, TravelMovesByDistanceAndStopsAtTheEnds) {
    const auto& spline = MakeSpline(Points({{0, 0, 0}, {3, 0, 0}, {8, 0, 0}}));
    // The path is 8 long, so 2 units are 0.25 of it: from 0 that leads to 0.25, and backwards from
    // 0.5 to 0.25 as well.
    EXPECT_NEAR(spline.Travel(0.0, 2.0), 0.25, 1e-9);
    EXPECT_NEAR(spline.Travel(0.5, 2.0, SplineDirection::Backward), 0.25, 1e-9);
    // 50 units are over six times the whole path; the result is held at the end and does not wrap
    // or run past it.
    EXPECT_DOUBLE_EQ(spline.Travel(0.9, 50.0), 1.0);
    EXPECT_DOUBLE_EQ(spline.Travel(0.1, 50.0, SplineDirection::Backward), 0.0);
    EXPECT_NEAR(spline.EvaluatePosition(spline.Travel(0.0, 6.0)).x, 6.0f, 2e-3f);
}

TEST_F(SplineComputerTest, ChangingThePointsRebuildsThePath) {
    auto& spline = MakeSpline(Points({{0, 0, 0}, {10, 0, 0}}));
    spline.SetPoints(Points({{0, 0, 0}, {0, 0, 4}}));
    // Still 10 here would mean that the table of the earlier points was in use.
    EXPECT_NEAR(spline.CalculateLength(), 4.0, 1e-9);
    EXPECT_NEAR(spline.EvaluatePosition(0.5).z, 2.0f, 1e-5f);
    ASSERT_EQ(spline.PointCount(), 2);
    EXPECT_EQ(spline.GetPoint(1).position, glm::vec3(0, 0, 4));

    // A single point has no length to divide by: any percent must give the point itself.
    spline.SetPoints(Points({{1, 2, 3}}));
    EXPECT_DOUBLE_EQ(spline.CalculateLength(), 0.0);
    EXPECT_EQ(spline.EvaluatePosition(0.7), glm::vec3(1, 2, 3));
    // With no points the position falls back to the origin and the projection to 0, so an empty
    // path can be queried too.
    spline.SetPoints({});
    EXPECT_EQ(spline.EvaluatePosition(0.3), glm::vec3(0.0f));
    EXPECT_DOUBLE_EQ(spline.Project({5, 5, 5}), 0.0);
}

TEST_F(SplineComputerTest, CoincidentPointsDoNotBreakTheCurve) {
    // The repeated point makes a segment of zero length, which has no direction of its own;
    // forward must still come out finite and along +X.
    const auto& spline = MakeSpline(Points({{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {10, 0, 0}}));
    EXPECT_NEAR(spline.CalculateLength(), 10.0, 1e-6);
    for (double p = 0.0; p <= 1.0; p += 0.05) {
        const auto s = spline.Evaluate(p);
        EXPECT_TRUE(std::isfinite(s.position.x) && std::isfinite(s.forward.x));
        EXPECT_NEAR(s.forward.x, 1.0f, 1e-4f);
    }
}

// A search started from a kept place in the table finds exactly what a fresh
// search finds, however far the percent moved and whatever the place was.
TEST_F(SplineComputerTest, ASampleFoundFromAKeptPlaceIsTheSampleFoundAfresh) {
    // (5, 0, -3) appears twice so that the kept place also has to cope with a stretch of no
    // length.
    SplineComputer& spline = MakeSpline(Points({{0, 0, 0}, {2, 0, 1}, {4, 1, 0}, {5, 0, -3}, {5, 0, -3}, {9, 0, 0}}));
    struct Walk {
        const char* name;
        std::size_t start;  // the place kept before the first sample
        std::vector<double> percents;
    };
    std::vector<double> forward, backward;
    for (int i = 0; i <= 300; ++i) forward.push_back(i / 300.0);
    for (int i = 300; i >= 0; --i) backward.push_back(i / 300.0);
    // The percents -0.2 and 1.4 lie outside the path, and two of the starting places lie far
    // outside any table, so neither value may be used unchecked as an index.
    const Walk walks[] = {
        {"forward a little at a time", 0, forward},
        {"backward a little at a time", 0, backward},
        {"jumping about", 0, {0.9, 0.1, 0.5, 0.5, 1.0, 0.0, 0.73, -0.2, 1.4}},
        {"from a place beyond the table", 100000, {0.3, 0.31}},
        {"from the last place", static_cast<std::size_t>(-1), {1.0, 0.99}},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        // Declared outside the inner loop, so the place left by one lookup is the start of the
        // next.
        std::size_t hint = walk.start;
        for (double percent : walk.percents) {
            const Engine::SplineSample kept = spline.Evaluate(percent, hint);
            const Engine::SplineSample fresh = spline.Evaluate(percent);
            // Compared exactly: a kept place may shorten the search but must not change the result
            // in the last digit.
            EXPECT_EQ(kept.position, fresh.position) << percent;
            EXPECT_EQ(kept.forward, fresh.forward) << percent;
            EXPECT_EQ(kept.up, fresh.up) << percent;
        }
    }
}

}  // namespace
