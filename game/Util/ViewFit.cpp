#include "Util/ViewFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tovara {
namespace {

// One axis of the fit, in the camera's own frame: a point (s, d) at side
// offset s and depth d is in view from (cs, cd) when
// low <= (s - cs) / (d - cd) <= high, low and high being the window's edges
// as tangents. The nearest camera depth and the band of side offsets there.
struct AxisFit {
    float a = std::numeric_limits<float>::max();      // min over points of s - low * d
    float b = std::numeric_limits<float>::lowest();   // max over points of s - high * d
    float low = 0.0f, high = 0.0f;

    void Add(float s, float d) {
        a = std::min(a, s - low * d);
        b = std::max(b, s - high * d);
    }
    float NearestDepth() const { return (a - b) / (high - low); }
    // Among the side offsets that keep every point in view from `depth`, the
    // one that puts the points at `align` of the room to spare: the largest
    // offset brings them to the low edge.
    float Side(float depth, float align) const {
        const float least = b + high * depth, most = a + low * depth;
        return most + (least - most) * align;
    }
};

}  // namespace

glm::vec3 ViewFit::Position(std::span<const glm::vec3> points, const glm::quat& rotation, float fieldOfView,
                            float aspect, const Window& window) {
    if (points.empty() || aspect <= 0.0f) return glm::vec3(0.0f);
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Viewport units to tangents of the view's angle.
    AxisFit across{.low = (2.0f * window.min.x - 1.0f) * tanHalf * aspect,
                   .high = (2.0f * window.max.x - 1.0f) * tanHalf * aspect};
    AxisFit upward{.low = (2.0f * window.min.y - 1.0f) * tanHalf, .high = (2.0f * window.max.y - 1.0f) * tanHalf};
    if (across.high <= across.low || upward.high <= upward.low) return glm::vec3(0.0f);
    for (const glm::vec3& p : points) {
        const float depth = glm::dot(p, forward);
        across.Add(glm::dot(p, right), depth);
        upward.Add(glm::dot(p, up), depth);
    }
    const float depth = std::min(across.NearestDepth(), upward.NearestDepth());
    return right * across.Side(depth, window.align.x) + up * upward.Side(depth, window.align.y) + forward * depth;
}

}  // namespace Tovara
