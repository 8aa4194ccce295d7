#pragma once
// A smooth path through control points in world space (the serving path of a
// level, say). The curve is a centripetal Catmull-Rom spline: it passes through
// every point, has no cusps or loops between points, and is straight where the
// points are collinear.
//
// A percent is a fraction of the path's length: 0 is the first point, 1 the
// last, 0.5 the point halfway along by distance. An arc-length table, rebuilt
// whenever the points change, maps distances to the curve; evaluating, walking
// and projecting do not allocate.
#include <vector>

#include "engine/core/Component.h"
#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplineSample.h"

namespace Engine {

enum class SplineDirection { Forward, Backward };

class SplineComputer : public Component {
public:
    // Replaces every control point (world positions) and rebuilds the table.
    void SetPoints(std::vector<SplinePoint> points);
    const std::vector<SplinePoint>& GetPoints() const { return points; }
    const SplinePoint& GetPoint(int index) const { return points.at(static_cast<std::size_t>(index)); }
    int PointCount() const { return static_cast<int>(points.size()); }

    SplineSample Evaluate(double percent) const;
    // The same sample, with the table search starting at `hint`, a place in
    // the table the caller keeps between calls (this updates it): something
    // moving along the path is found again in a step or two.
    SplineSample Evaluate(double percent, std::size_t& hint) const;
    glm::vec3 EvaluatePosition(double percent) const;
    glm::vec3 EvaluatePosition(double percent, std::size_t& hint) const;  // see Evaluate with a hint

    // Length of the curve between two percents (the whole path by default).
    double CalculateLength(double fromPercent = 0.0, double toPercent = 1.0) const;
    // The percent reached by moving `distance` units along the path from
    // `fromPercent`, clamped to the ends.
    double Travel(double fromPercent, double distance, SplineDirection direction = SplineDirection::Forward) const;
    // The percent of the curve point nearest to a world position.
    double Project(const glm::vec3& position) const;

    double DistanceToPercent(double distance) const;
    double PercentToDistance(double percent) const;

    // Table entries per segment between two control points.
    static constexpr int kSamplesPerSegment = 32;

private:
    // One segment as a cubic in its local parameter u in [0, 1]:
    // p(u) = ((a u + b) u + c) u + d.
    struct Segment {
        glm::dvec3 a, b, c, d;
        std::size_t from, to;  // control points at its two ends
    };
    struct TableEntry {
        double distance;  // from the start of the path
        double t;         // curve parameter: segment index + u
        glm::dvec3 position;
    };

    void Rebuild();
    void BuildSegment(const glm::dvec3& p0, const glm::dvec3& p1, const glm::dvec3& p2, const glm::dvec3& p3,
                      std::size_t from, std::size_t to);
    glm::dvec3 CurvePosition(double t) const;
    glm::dvec3 CurveTangent(double t) const;
    double DistanceToCurveParameter(double distance, std::size_t* hint = nullptr) const;
    // The first table entry at or beyond `distance`, as a binary search finds it.
    std::size_t FindEntry(double distance, std::size_t* hint) const;
    SplineSample SampleAt(double t, double percent) const;

    std::vector<SplinePoint> points;
    std::vector<std::size_t> distinct;  // indices of points, repeats at one spot left out
    std::vector<Segment> segments;
    std::vector<TableEntry> table;
    double length = 0.0;
};

}  // namespace Engine
