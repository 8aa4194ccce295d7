/*
 * Tests pairs of placed spheres and boxes for overlap, builds contact manifolds for them and casts
 * rays against them. Collide picks a routine by the two kinds; it fills the manifold with a normal
 * from the first shape towards the second, points halfway between the surfaces, and separations
 * that are negative where the shapes interpenetrate. Box pairs first look for the axis of largest
 * separation, then clip faces or join two edges along it. Shapes up to margin apart still give
 * contacts, so the solver can slow them before they touch.
 */
#include "engine/physics/Narrowphase.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <utility>

namespace Engine::Narrowphase {
namespace {

constexpr float kParallelEpsilon = 1e-6f;

// Zero counts as positive, so the result can always choose a side.
float SignOf(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// Half the length of a box's projection on a unit axis.
float ProjectedRadius(const WorldShape& box, const glm::vec3& axis) {
    // Half extents 1, 2, 3 measured along the box's own second axis give 2; a tilted axis mixes
    // all three.
    return box.halfExtents.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.halfExtents.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.halfExtents.z * std::abs(glm::dot(box.axes[2], axis));
}

void AddPoint(Manifold& out, const glm::vec3& point, float separation) {
    // Points past the capacity are dropped, so the order of adding decides which ones stay.
    if (out.count < Manifold::kMaxPoints) out.points[out.count++] = {point, separation};
}

// --- spheres ---------------------------------------------------------------

bool SphereSphere(const WorldShape& a, const WorldShape& b, float margin, Manifold& out) {
    const glm::vec3 d = b.center - a.center;
    const float distance = glm::length(d);
    const float separation = distance - a.radius - b.radius;
    if (separation > margin) return false;
    // Coincident centres give no direction, so straight up stands in for a division by zero.
    out.normal = distance > kParallelEpsilon ? d / distance : glm::vec3(0.0f, 1.0f, 0.0f);
    out.count = 0;
    // Radii 1 and 1 with centres 1.8 apart give separation -0.2 and a point 0.9 from a's centre.
    AddPoint(out, a.center + out.normal * (a.radius + 0.5f * separation), separation);
    return true;
}

// Normal from the sphere towards the box.
bool SphereBox(const WorldShape& sphere, const WorldShape& box, float margin, Manifold& out) {
    // The axes are orthonormal, so the transpose undoes the rotation and the box can be treated as
    // axis-aligned at the origin.
    const glm::mat3 toLocal = glm::transpose(box.axes);
    const glm::vec3 local = toLocal * (sphere.center - box.center);
    const glm::vec3 closest = glm::clamp(local, -box.halfExtents, box.halfExtents);
    const glm::vec3 offset = closest - local;
    float separation;
    // No offset means the clamp left the centre where it was, so there is no direction to
    // normalise.
    if (glm::dot(offset, offset) > kParallelEpsilon * kParallelEpsilon) {
        const float distance = glm::length(offset);
        separation = distance - sphere.radius;
        if (separation > margin) return false;
        out.normal = box.axes * (offset / distance);
    } else {
        // Centre inside the box: leave through the nearest face.
        int axis = 0;
        float depth = box.halfExtents.x - std::abs(local.x);
        for (int i = 1; i < 3; ++i) {
            const float d = box.halfExtents[i] - std::abs(local[i]);
            if (d < depth) {
                depth = d;
                axis = i;
            }
        }
        // The sphere must travel the depth to the face plus its own radius: depth 0.2 and radius
        // 0.5 give -0.7.
        separation = -(depth + sphere.radius);
        // Negated because the normal points into the box, while the sphere leaves the opposite
        // way.
        out.normal = box.axes[axis] * -SignOf(local[axis]);
    }
    out.count = 0;
    AddPoint(out, sphere.center + out.normal * (sphere.radius + 0.5f * separation), separation);
    return true;
}

// --- boxes -----------------------------------------------------------------

struct AxisCandidate {
    // Lower than any real separation, so the first axis considered is taken. An edge candidate
    // whose first is still -1 had all its cross products skipped.
    float separation = -INFINITY;
    glm::vec3 axis{0.0f};  // unit, from the first box towards the second
    int first = -1;        // axis index on the first box (face or edge)
    int second = -1;       // axis index on the second box (face or edge)
};

// The boxes' separation along the axis, kept when larger than the best so far.
float Consider(AxisCandidate& best, const WorldShape& a, const WorldShape& b, const glm::vec3& d, glm::vec3 axis,
               int first, int second) {
    const float distance = glm::dot(d, axis);
    const float separation = std::abs(distance) - ProjectedRadius(a, axis) - ProjectedRadius(b, axis);
    if (separation > best.separation) {
        best.separation = separation;
        // An axis has no preferred sign, so it is flipped where needed to point from a towards b.
        best.axis = distance >= 0.0f ? axis : -axis;
        best.first = first;
        best.second = second;
    }
    return separation;
}

// The best axis of each family, kept apart so that BoxBox can prefer faces to edges.
struct BoxBoxAxes {
    AxisCandidate faceA, faceB, edge;
};

// The separating-axis test over the 15 axes of two boxes. Stops with false
// at the first axis that keeps them farther apart than margin.
bool FindAxes(const WorldShape& a, const WorldShape& b, float margin, BoxBoxAxes& result) {
    const glm::vec3 d = b.center - a.center;
    for (int i = 0; i < 3; ++i)
        if (Consider(result.faceA, a, b, d, a.axes[i], i, -1) > margin) return false;
    for (int j = 0; j < 3; ++j)
        if (Consider(result.faceB, a, b, d, b.axes[j], -1, j) > margin) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 cross = glm::cross(a.axes[i], b.axes[j]);
            const float length = glm::length(cross);
            // Nearly parallel edges give a cross product too short to normalise reliably, and the
            // face axes already cover that case.
            if (length > 1e-4f && Consider(result.edge, a, b, d, cross / length, i, j) > margin) return false;
        }
    return true;
}

// Whether two boxes share volume: the separating-axis test over the same 15
// axes as FindAxes, stopping at the first axis on which they are apart or
// only touch.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    const glm::vec3 d = b.center - a.center;
    const auto separates = [&](const glm::vec3& axis) {
        // Touching gives 0 and counts as apart here, whereas FindAxes with margin 0 lets it
        // through.
        return std::abs(glm::dot(d, axis)) - ProjectedRadius(a, axis) - ProjectedRadius(b, axis) >= 0.0f;
    };
    for (int i = 0; i < 3; ++i)
        if (separates(a.axes[i])) return false;
    for (int j = 0; j < 3; ++j)
        if (separates(b.axes[j])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 cross = glm::cross(a.axes[i], b.axes[j]);
            const float length = glm::length(cross);
            if (length > 1e-4f && separates(cross / length)) return false;
        }
    return true;
}

// Keeps the part of a polygon where dot(normal, p) <= offset.
int ClipPolygon(const glm::vec3* in, int count, glm::vec3* out, const glm::vec3& normal, float offset) {
    // Clipping a convex polygon by one plane adds at most one point; out needs room for that and
    // must not be the same buffer as in.
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const glm::vec3& p = in[i];
        const glm::vec3& q = in[(i + 1) % count];
        const float dp = glm::dot(normal, p) - offset;
        const float dq = glm::dot(normal, q) - offset;
        if (dp <= 0.0f) out[kept++] = p;
        // The fraction is the part of the edge before the plane: dp -1 and dq 3 give 0.25. A
        // corner exactly on the plane fails the strict tests, so it is not added twice.
        if ((dp < 0.0f && dq > 0.0f) || (dp > 0.0f && dq < 0.0f)) out[kept++] = p + (q - p) * (dp / (dp - dq));
    }
    return kept;
}

// Contacts of a face of the reference box with the most opposed face of the
// incident box: the incident face is clipped to the reference face's sides.
// towardIncident is the reference face's outward normal.
void FaceContacts(const WorldShape& reference, int referenceAxis, const glm::vec3& towardIncident,
                  const WorldShape& incident, float margin, Manifold& out) {
    const glm::vec3 faceCenter = reference.center + towardIncident * reference.halfExtents[referenceAxis];

    int incidentAxis = 0;
    float most = -1.0f;
    for (int k = 0; k < 3; ++k) {
        const float alignment = std::abs(glm::dot(incident.axes[k], towardIncident));
        if (alignment > most) {
            most = alignment;
            incidentAxis = k;
        }
    }
    // Turned against towardIncident, so that the chosen face looks at the reference box.
    const glm::vec3 incidentNormal =
        incident.axes[incidentAxis] * -SignOf(glm::dot(incident.axes[incidentAxis], towardIncident));
    const glm::vec3 c = incident.center + incidentNormal * incident.halfExtents[incidentAxis];
    const int ia = (incidentAxis + 1) % 3, ib = (incidentAxis + 2) % 3;
    const glm::vec3 ea = incident.axes[ia] * incident.halfExtents[ia];
    const glm::vec3 eb = incident.axes[ib] * incident.halfExtents[ib];

    // The corners go round the face in order, as ClipPolygon needs. Four clips can turn 4 corners
    // into at most 8, which fits the buffers.
    glm::vec3 bufferA[16] = {c + ea + eb, c - ea + eb, c - ea - eb, c + ea - eb};
    glm::vec3 bufferB[16];
    glm::vec3* polygon = bufferA;
    glm::vec3* scratch = bufferB;
    int count = 4;
    // The two axes other than the reference one give the four side planes. The buffers swap after
    // each clip, so polygon holds the latest result.
    for (int side = 1; side <= 2 && count > 0; ++side) {
        const int axis = (referenceAxis + side) % 3;
        const glm::vec3& u = reference.axes[axis];
        const float center = glm::dot(u, reference.center);
        const float half = reference.halfExtents[axis];
        count = ClipPolygon(polygon, count, scratch, u, center + half);
        std::swap(polygon, scratch);
        // The opposite side negates both normal and centre: centre 5 and half 2 keep what lies
        // between 3 and 7.
        count = ClipPolygon(polygon, count, scratch, -u, -center + half);
        std::swap(polygon, scratch);
    }

    out.count = 0;
    for (int i = 0; i < count; ++i) {
        const float separation = glm::dot(towardIncident, polygon[i] - faceCenter);
        // Tilted boxes get fewer points, since corners farther than margin from the face are left
        // out.
        if (separation <= margin) AddPoint(out, polygon[i] - towardIncident * (0.5f * separation), separation);
    }
}

// One contact between the two nearest edges.
void EdgeContact(const WorldShape& a, const WorldShape& b, const AxisCandidate& edge, Manifold& out) {
    const glm::vec3& n = edge.axis;
    glm::vec3 pa = a.center, pb = b.center;
    // Stepping only along the axes that are not the edge's own ends at the middle of the edge
    // nearest the other box.
    for (int k = 0; k < 3; ++k) {
        if (k != edge.first) pa += a.axes[k] * (a.halfExtents[k] * SignOf(glm::dot(a.axes[k], n)));
        if (k != edge.second) pb -= b.axes[k] * (b.halfExtents[k] * SignOf(glm::dot(b.axes[k], n)));
    }
    const glm::vec3& da = a.axes[edge.first];
    const glm::vec3& db = b.axes[edge.second];
    const glm::vec3 r = pa - pb;
    const float k = glm::dot(da, db);
    const float c = glm::dot(da, r);
    const float f = glm::dot(db, r);
    // This is the squared sine of the angle between the edges. Near 0 they are parallel, and s and
    // t stay at the edges' middles.
    const float denominator = 1.0f - k * k;
    float s = 0.0f, t = 0.0f;
    if (denominator > kParallelEpsilon) {
        s = (k * f - c) / denominator;
        t = (f - k * c) / denominator;
    }
    // The nearest points of the two infinite lines can lie past the ends of the edges.
    s = glm::clamp(s, -a.halfExtents[edge.first], a.halfExtents[edge.first]);
    t = glm::clamp(t, -b.halfExtents[edge.second], b.halfExtents[edge.second]);
    out.count = 0;
    AddPoint(out, 0.5f * ((pa + da * s) + (pb + db * t)), edge.separation);
}

bool BoxBox(const WorldShape& a, const WorldShape& b, float margin, Manifold& out) {
    BoxBoxAxes axes;
    if (!FindAxes(a, b, margin, axes)) return false;

    // Faces give stable multi-point contacts; prefer them unless clearly worse.
    constexpr float kRelative = 0.95f, kAbsolute = 0.01f;
    // With face A at -0.10, face B must exceed -0.085 to be chosen, so near-equal axes do not swap
    // the reference box on tiny changes.
    const bool useFaceB = axes.faceB.separation > kRelative * axes.faceA.separation + kAbsolute;
    const AxisCandidate& face = useFaceB ? axes.faceB : axes.faceA;
    if (axes.edge.first >= 0 && axes.edge.separation > kRelative * face.separation + kAbsolute) {
        out.normal = axes.edge.axis;
        EdgeContact(a, b, axes.edge, out);
        return true;
    }
    out.normal = face.axis;
    // FaceContacts wants the normal leaving its reference box, so it is flipped for b; out.normal
    // still runs from a to b.
    if (useFaceB) FaceContacts(b, face.second, -face.axis, a, margin, out);
    else FaceContacts(a, face.first, face.axis, b, margin, out);
    // Clipping can leave no point within margin although no axis separated the boxes.
    return out.count > 0;
}

// Intersects the ray with three pairs of parallel faces: it hits where it has entered all of them
// and left none. From 5 in front of a box of half extent 1, it enters at 4 and exits at 6.
bool RaycastBox(const WorldShape& box, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                float& distance, glm::vec3& normal) {
    const glm::mat3 toLocal = glm::transpose(box.axes);
    const glm::vec3 o = toLocal * (origin - box.center);
    const glm::vec3 d = toLocal * direction;
    float enter = -INFINITY, exit = INFINITY;
    int enterAxis = -1;
    float enterSign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float h = box.halfExtents[i];
        // A ray parallel to this pair of faces cannot be divided by d; it misses if it starts
        // outside them, otherwise they set no limit.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > h) return false;
            continue;
        }
        float t1 = (-h - o[i]) / d[i];
        float t2 = (h - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
            // The face entered looks against the ray: moving along +x, it enters through the face
            // whose normal is -x.
            enterSign = d[i] > 0.0f ? -1.0f : 1.0f;
        }
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    // A negative enter means the ray starts inside the box or has it behind, and both count as
    // misses.
    if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) return false;
    distance = enter;
    normal = box.axes[enterAxis] * enterSign;
    return true;
}

// Solves for the nearer root of the ray's distance to the centre, with direction taken as unit
// length. A centre 5 ahead and radius 1 give b -5, c 24, discriminant 1 and a hit at 4.
bool RaycastSphere(const WorldShape& sphere, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                   float& distance, glm::vec3& normal) {
    const glm::vec3 m = origin - sphere.center;
    const float c = glm::dot(m, m) - sphere.radius * sphere.radius;
    if (c < 0.0f) return false;  // starts inside
    const float b = glm::dot(m, direction);
    if (b > 0.0f) return false;  // points away
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    const float t = -b - std::sqrt(discriminant);
    if (t > maxDistance) return false;
    // Rounding can bring t just below 0 when the origin lies on the surface.
    distance = std::max(t, 0.0f);
    const glm::vec3 outward = origin + direction * distance - sphere.center;
    const float length = glm::length(outward);
    normal = length > 0.0f ? outward / length : -direction;
    return true;
}

}  // namespace

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere) {
        const glm::vec3 d = b.center - a.center;
        const float reach = a.radius + b.radius;
        // Comparing squares spares a square root, and the strict test leaves spheres that only
        // touch out.
        return glm::dot(d, d) < reach * reach;
    }
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return BoxesOverlap(a, b);
    const WorldShape& sphere = a.kind == ShapeKind::Sphere ? a : b;
    const WorldShape& box = a.kind == ShapeKind::Sphere ? b : a;
    const glm::vec3 local = glm::transpose(box.axes) * (sphere.center - box.center);
    const glm::vec3 offset = glm::clamp(local, -box.halfExtents, box.halfExtents) - local;
    // A centre inside the box has offset 0, so any non-zero radius overlaps.
    return glm::dot(offset, offset) < sphere.radius * sphere.radius;
}

bool Collide(const WorldShape& a, const WorldShape& b, float margin, Manifold& out) {
    if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere) return SphereSphere(a, b, margin, out);
    if (a.kind == ShapeKind::Sphere) return SphereBox(a, b, margin, out);
    if (b.kind == ShapeKind::Sphere) {
        if (!SphereBox(b, a, margin, out)) return false;
        // SphereBox's normal starts at the sphere, here b, so it is flipped to run from a to b as
        // the solver expects.
        out.normal = -out.normal;
        return true;
    }
    return BoxBox(a, b, margin, out);
}

bool Raycast(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
             float& distance, glm::vec3& normal) {
    return shape.kind == ShapeKind::Box ? RaycastBox(shape, origin, direction, maxDistance, distance, normal)
                                        : RaycastSphere(shape, origin, direction, maxDistance, distance, normal);
}

}  // namespace Engine::Narrowphase
