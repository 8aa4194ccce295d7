/*
 * Two separately seeded PCG streams start from one seed: the first serves every range and point
 * drawn here, the second only supplies seeds for general-purpose generators, so creating one
 * leaves the main sequence unmoved.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace Engine {

void Random::Seed(std::uint64_t value) {
    seed = value;
    rng.Seed(value, 0x14057b7ef767814fULL);
    seeds.Seed(value, 0x2545f4914f6cdd1dULL);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracting in 64 bits avoids int overflow: -2000000000 to 2000000000 gives a span of
    // 4000000000, which still fits 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(rng.Below(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * rng.UnitInclusive();
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Points too near the centre are redrawn, as dividing by a tiny length would be imprecise
        // or undefined.
        if (len > 1e-4f) return p / len;
    }
}

}  // namespace Engine
