/*
 * Turns punch progress into a signed share by finding the current half-swing and shaping it with
 * sin.
 */
#include "engine/tween/PunchCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

double PunchCurve(double progress, int vibrato, float elasticity) {
    if (progress <= 0.0 || progress >= 1.0) return 0.0;
    const int halfSwings = std::max(1, 2 * vibrato);
    const double x = progress * halfSwings;
    const int swing = std::min(static_cast<int>(x), halfSwings - 1);
    // With vibrato 2 the four half-swings have strengths 1, 0.75, 0.5 and 0.25.
    const double strength = static_cast<double>(halfSwings - swing) / halfSwings;
    const double direction = swing % 2 == 0 ? 1.0 : -std::clamp(static_cast<double>(elasticity), 0.0, 1.0);
    return strength * direction * std::sin(std::numbers::pi * (x - swing));
}

}  // namespace Engine
