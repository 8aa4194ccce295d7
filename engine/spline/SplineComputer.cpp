/*
 * Turns control points into a chain of cubic segments and answers queries about the curve by
 * travelled distance. SetPoints leads to Rebuild, which leaves out repeated points, builds a
 * segment for each neighbouring pair and samples the segments into a table of running length.
 * Evaluation clamps a percent, scales it to a distance, finds the curve parameter in the table and
 * computes the cubic there. Project goes the other way, from a position to a percent. The
 * segments, table and length must come from the same points, so they are rebuilt together.
 */
#include "engine/spline/SplineComputer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/geometric.hpp>

namespace Engine {

namespace {

// Compared with squared lengths in the tangent and projection code, but with a plain distance in
// the table lookup.
constexpr double kTiny = 1e-12;

glm::dvec3 ToDouble(const glm::vec3& v) { return glm::dvec3(v); }

// Centripetal knot spacing: the square root of the distance between points.
double KnotInterval(const glm::dvec3& from, const glm::dvec3& to) { return std::sqrt(glm::length(to - from)); }

// Crosses v with an axis it is not nearly parallel to, since a parallel one would give a zero
// vector that cannot be normalized. For the unit vector (1, 0, 0) the Z axis is used and the
// result is (0, -1, 0).
glm::vec3 PerpendicularTo(const glm::vec3& v) {
    const glm::vec3 axis = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    return glm::normalize(glm::cross(v, axis));
}

}  // namespace

void SplineComputer::SetPoints(std::vector<SplinePoint> newPoints) {
    points = std::move(newPoints);
    Rebuild();
}

void SplineComputer::Rebuild() {
    segments.clear();
    table.clear();
    distinct.clear();
    length = 0.0;
    if (points.empty()) return;

    // A point repeated at the same spot would make the curve overshoot and
    // come back; the curve runs through each spot once.
    distinct.reserve(points.size());
    // Each point is compared with the last one kept, so tiny steps add up until they pass the
    // threshold. A spot visited again after leaving it is kept. Indices are stored so that
    // segments can still find the size, colour and normal of their end points.
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (distinct.empty() || glm::length(points[i].position - points[distinct.back()].position) > 1e-6f)
            distinct.push_back(i);
    }
    const std::size_t n = distinct.size();
    auto at = [&](std::size_t k) { return ToDouble(points[distinct[k]].position); };
    if (n == 1) {
        table.push_back({0.0, 0.0, at(0)});
        return;
    }

    // The ends get a phantom neighbour mirrored through the end point, so the
    // curve leaves the first point and enters the last one heading straight.
    segments.reserve(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const glm::dvec3 p1 = at(i);
        const glm::dvec3 p2 = at(i + 1);
        const glm::dvec3 p0 = i > 0 ? at(i - 1) : 2.0 * p1 - p2;
        const glm::dvec3 p3 = i + 2 < n ? at(i + 2) : 2.0 * p2 - p1;
        BuildSegment(p0, p1, p2, p3, distinct[i], distinct[i + 1]);
    }

    // Three distinct points give two segments and 2 * 32 + 1 = 65 entries. The distances add up
    // straight chords between samples, so they never decrease, which the search in FindEntry
    // relies on.
    table.reserve(segments.size() * kSamplesPerSegment + 1);
    glm::dvec3 previous = CurvePosition(0.0);
    table.push_back({0.0, 0.0, previous});
    for (std::size_t s = 0; s < segments.size(); ++s) {
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const double t = static_cast<double>(s) + static_cast<double>(k) / kSamplesPerSegment;
            const glm::dvec3 position = CurvePosition(t);
            length += glm::length(position - previous);
            table.push_back({length, t, position});
            previous = position;
        }
    }
}

void SplineComputer::BuildSegment(const glm::dvec3& p0, const glm::dvec3& p1, const glm::dvec3& p2,
                                  const glm::dvec3& p3, std::size_t from, std::size_t to) {
    // The centripetal Catmull-Rom segment written as a cubic Hermite curve
    // from p1 to p2, then expanded to polynomial coefficients.
    const double dt1 = KnotInterval(p1, p2);
    // The outer intervals fall back to dt1 when they vanish. dt1 itself has no fallback and is a
    // divisor below, so it depends on Rebuild having dropped repeated points.
    double dt0 = KnotInterval(p0, p1);
    double dt2 = KnotInterval(p2, p3);
    if (dt0 < 1e-6) dt0 = dt1;
    if (dt2 < 1e-6) dt2 = dt1;

    // Tangents at p1 and p2, multiplied by dt1 because u covers the whole segment from 0 to 1. For
    // points at x = 0 and 10 with phantoms at -10 and 20, both come out as 10; then a and b are 0
    // and the curve is simply 10u.
    const glm::dvec3 m1 = ((p1 - p0) / dt0 - (p2 - p0) / (dt0 + dt1) + (p2 - p1) / dt1) * dt1;
    const glm::dvec3 m2 = ((p2 - p1) / dt1 - (p3 - p1) / (dt1 + dt2) + (p3 - p2) / dt2) * dt1;

    Segment segment;
    segment.a = 2.0 * p1 - 2.0 * p2 + m1 + m2;
    segment.b = -3.0 * p1 + 3.0 * p2 - 2.0 * m1 - m2;
    segment.c = m1;
    segment.d = p1;
    segment.from = from;
    segment.to = to;
    segments.push_back(segment);
}

// The whole part of t picks the segment and the rest is u. With three segments, t = 1.25 means
// segment 1 at u = 0.25, while t = 3 is clamped to segment 2 at u = 1, the end of the path.
glm::dvec3 SplineComputer::CurvePosition(double t) const {
    if (segments.empty()) return points.empty() ? glm::dvec3(0.0) : ToDouble(points[0].position);
    const double last = static_cast<double>(segments.size() - 1);
    const double index = std::clamp(std::floor(t), 0.0, last);
    const double u = std::clamp(t - index, 0.0, 1.0);
    const Segment& s = segments[static_cast<std::size_t>(index)];
    return ((s.a * u + s.b) * u + s.c) * u + s.d;
}

glm::dvec3 SplineComputer::CurveTangent(double t) const {
    if (segments.empty()) return glm::dvec3(0.0, 0.0, 1.0);
    const double last = static_cast<double>(segments.size() - 1);
    const double index = std::clamp(std::floor(t), 0.0, last);
    const double u = std::clamp(t - index, 0.0, 1.0);
    const Segment& s = segments[static_cast<std::size_t>(index)];
    // Derivative of the cubic with respect to u. Where it vanishes there is no direction to
    // normalize, so +Z stands in.
    glm::dvec3 tangent = (3.0 * s.a * u + 2.0 * s.b) * u + s.c;
    if (glm::dot(tangent, tangent) < kTiny) return glm::dvec3(0.0, 0.0, 1.0);
    return glm::normalize(tangent);
}

std::size_t SplineComputer::FindEntry(double distance, std::size_t* hint) const {
    // The entry sought is the first whose distance is not below `distance`:
    // walk a few entries from the hint towards it, else search the table.
    constexpr int kWalk = 8;
    // A hint equal to the table size is valid, as the search can end one past the last entry. A
    // larger one, perhaps kept from a longer table, is ignored; any other wrong hint costs time
    // but does not change the answer.
    if (hint && *hint <= table.size()) {
        std::size_t i = *hint;
        for (int step = 0; step < kWalk; ++step) {
            if (i < table.size() && table[i].distance < distance) ++i;
            else if (i > 0 && !(table[i - 1].distance < distance)) --i;
            else return *hint = i;
        }
    }
    const auto it = std::lower_bound(table.begin(), table.end(), distance,
                                     [](const TableEntry& e, double d) { return e.distance < d; });
    const auto found = static_cast<std::size_t>(it - table.begin());
    if (hint) *hint = found;
    return found;
}

double SplineComputer::DistanceToCurveParameter(double distance, std::size_t* hint) const {
    if (table.size() < 2) return 0.0;
    distance = std::clamp(distance, 0.0, length);
    const std::size_t found = FindEntry(distance, hint);
    // Distance 0 lands on the first entry, which has no predecessor to interpolate from.
    if (found == 0) return table.front().t;
    if (found == table.size()) return table.back().t;
    const TableEntry& hi = table[found];
    const TableEntry& lo = table[found - 1];
    const double span = hi.distance - lo.distance;
    if (span < kTiny) return hi.t;
    // Linear between the two entries: with distances 2.0 and 2.5 at t = 0.25 and 0.28125, a
    // distance of 2.25 gives t = 0.265625.
    return lo.t + (hi.t - lo.t) * (distance - lo.distance) / span;
}

SplineSample SplineComputer::SampleAt(double t, double percent) const {
    SplineSample sample;
    sample.percent = percent;
    if (points.empty()) return sample;
    sample.position = glm::vec3(CurvePosition(t));
    sample.forward = glm::vec3(CurveTangent(t));

    std::size_t i = 0, j = 0;
    float u = 0.0f;
    if (!segments.empty()) {
        // Negative values are raised to 0 before the cast, as converting them to an unsigned type
        // is undefined. The upper limit makes the end of the path the last segment at u = 1.
        const std::size_t s = std::min(static_cast<std::size_t>(std::max(t, 0.0)), segments.size() - 1);
        i = segments[s].from;
        j = segments[s].to;
        u = static_cast<float>(std::clamp(t - static_cast<double>(s), 0.0, 1.0));
    }
    const SplinePoint& from = points[i];
    const SplinePoint& to = points[j];
    sample.size = from.size + (to.size - from.size) * u;
    sample.color = from.color + (to.color - from.color) * u;

    // Opposite normals can cancel out halfway, in which case world Y is used. Removing the part
    // along forward then makes up perpendicular to the path; if nothing remains, up was parallel
    // to it and some perpendicular is chosen.
    glm::vec3 up = from.normal + (to.normal - from.normal) * u;
    if (glm::dot(up, up) < 1e-12f) up = glm::vec3(0, 1, 0);
    up -= glm::dot(up, sample.forward) * sample.forward;
    sample.up = glm::dot(up, up) < 1e-12f ? PerpendicularTo(sample.forward) : glm::normalize(up);
    return sample;
}

SplineSample SplineComputer::Evaluate(double percent) const {
    percent = std::clamp(percent, 0.0, 1.0);
    return SampleAt(DistanceToCurveParameter(PercentToDistance(percent)), percent);
}

SplineSample SplineComputer::Evaluate(double percent, std::size_t& hint) const {
    percent = std::clamp(percent, 0.0, 1.0);
    return SampleAt(DistanceToCurveParameter(PercentToDistance(percent), &hint), percent);
}

glm::vec3 SplineComputer::EvaluatePosition(double percent) const {
    percent = std::clamp(percent, 0.0, 1.0);
    return glm::vec3(CurvePosition(DistanceToCurveParameter(PercentToDistance(percent))));
}

glm::vec3 SplineComputer::EvaluatePosition(double percent, std::size_t& hint) const {
    percent = std::clamp(percent, 0.0, 1.0);
    return glm::vec3(CurvePosition(DistanceToCurveParameter(PercentToDistance(percent), &hint)));
}

double SplineComputer::PercentToDistance(double percent) const { return std::clamp(percent, 0.0, 1.0) * length; }

double SplineComputer::DistanceToPercent(double distance) const {
    // Without length the division would be 0 / 0, so an empty or single-point path reports percent
    // 0.
    if (length <= 0.0) return 0.0;
    return std::clamp(distance / length, 0.0, 1.0);
}

double SplineComputer::CalculateLength(double fromPercent, double toPercent) const {
    return std::abs(PercentToDistance(toPercent) - PercentToDistance(fromPercent));
}

// On a path 10 long, going forward 3 from 0.9 reaches 12, which is clamped to percent 1.
double SplineComputer::Travel(double fromPercent, double distance, SplineDirection direction) const {
    const double signedDistance = direction == SplineDirection::Forward ? distance : -distance;
    return DistanceToPercent(PercentToDistance(fromPercent) + signedDistance);
}

// Checks the position against each chord of the table, so the cost grows with the number of
// segments and the result is as fine as the sampling. On a tie the place nearest the start wins,
// because a later chord must be strictly closer.
double SplineComputer::Project(const glm::vec3& position) const {
    if (table.size() < 2 || length <= 0.0) return 0.0;
    const glm::dvec3 p = ToDouble(position);
    double bestDistanceSq = std::numeric_limits<double>::max();
    double bestAlong = 0.0;
    for (std::size_t i = 1; i < table.size(); ++i) {
        const TableEntry& lo = table[i - 1];
        const TableEntry& hi = table[i];
        const glm::dvec3 chord = hi.position - lo.position;
        const double chordSq = glm::dot(chord, chord);
        const double f = chordSq < kTiny ? 0.0 : std::clamp(glm::dot(p - lo.position, chord) / chordSq, 0.0, 1.0);
        const glm::dvec3 nearest = lo.position + chord * f;
        const double dSq = glm::dot(p - nearest, p - nearest);
        if (dSq < bestDistanceSq) {
            bestDistanceSq = dSq;
            bestAlong = lo.distance + (hi.distance - lo.distance) * f;
        }
    }
    return DistanceToPercent(bestAlong);
}

}  // namespace Engine
