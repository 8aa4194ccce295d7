#include "Util/ViewFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Tovara {
namespace {

// One group along one axis of the fit, in the camera's own frame: a point
// (s, d) at side offset s and depth d is in view from (cs, cd) when
// low <= (s - cs) / (d - cd) <= high, low and high being the group's window
// edges as tangents. So cs <= a + low * cd and cs >= b + high * cd.
struct Band {
    float low = 0.0f, high = 0.0f;
    float a = std::numeric_limits<float>::max();     // min over points of s - low * d
    float b = std::numeric_limits<float>::lowest();  // max over points of s - high * d

    void Add(float s, float d) {
        a = std::min(a, s - low * d);
        b = std::max(b, s - high * d);
    }
};

// The bands of every group along one axis.
struct AxisFit {
    std::vector<Band> bands;

    // The nearest camera depth from which every band's points are in view:
    // each band's lower bound on the side offset must stay under every
    // band's upper bound.
    float NearestDepth() const {
        float depth = std::numeric_limits<float>::max();
        for (const Band& lower : bands)
            for (const Band& upper : bands) depth = std::min(depth, (upper.a - lower.b) / (lower.high - upper.low));
        return depth;
    }
    // Among the side offsets that keep every point in view from `depth`, the
    // one that puts the points at `align` of the room to spare: the largest
    // offset brings them to the low edge.
    float Side(float depth, float align) const {
        float least = std::numeric_limits<float>::lowest(), most = std::numeric_limits<float>::max();
        for (const Band& band : bands) {
            least = std::max(least, band.b + band.high * depth);
            most = std::min(most, band.a + band.low * depth);
        }
        return most + (least - most) * align;
    }
};

}  // namespace

glm::vec3 ViewFit::Position(std::span<const glm::vec3> points, const glm::quat& rotation, float fieldOfView,
                            float aspect, const Window& window) {
    const Group group{points, window};
    return Position(std::span<const Group>(&group, 1), rotation, fieldOfView, aspect);
}

glm::vec3 ViewFit::Position(std::span<const Group> groups, const glm::quat& rotation, float fieldOfView,
                            float aspect) {
    if (aspect <= 0.0f) return glm::vec3(0.0f);
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    AxisFit across, upward;
    for (const Group& group : groups) {
        if (group.points.empty()) continue;
        // Viewport units to tangents of the view's angle.
        const Window& w = group.window;
        Band x{.low = (2.0f * w.min.x - 1.0f) * tanHalf * aspect, .high = (2.0f * w.max.x - 1.0f) * tanHalf * aspect};
        Band y{.low = (2.0f * w.min.y - 1.0f) * tanHalf, .high = (2.0f * w.max.y - 1.0f) * tanHalf};
        if (x.high <= x.low || y.high <= y.low) return glm::vec3(0.0f);
        for (const glm::vec3& p : group.points) {
            const float depth = glm::dot(p, forward);
            x.Add(glm::dot(p, right), depth);
            y.Add(glm::dot(p, up), depth);
        }
        across.bands.push_back(x);
        upward.bands.push_back(y);
    }
    if (across.bands.empty()) return glm::vec3(0.0f);
    for (const AxisFit* axis : {&across, &upward})
        for (const Band& lower : axis->bands)
            for (const Band& upper : axis->bands)
                if (lower.high <= upper.low) return glm::vec3(0.0f);
    const glm::vec2 align = std::find_if(groups.begin(), groups.end(), [](const Group& g) {
                                return !g.points.empty();
                            })->window.align;
    const float depth = std::min(across.NearestDepth(), upward.NearestDepth());
    return right * across.Side(depth, align.x) + up * upward.Side(depth, align.y) + forward * depth;
}

}  // namespace Tovara
