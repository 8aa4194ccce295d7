#pragma once
// The engine's random generator: seedable, reports its seed. Integer ranges
// exclude the maximum; float ranges include both ends.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/GeneralRandom.h"
#include "engine/core/Pcg32.h"

namespace Engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t GetSeed() const { return seed; }

    // [min, max) for integers; min when max <= min.
    int Range(int minInclusive, int maxExclusive);
    // [min, max] for floats (order of the bounds does not matter).
    float Range(float minInclusive, float maxInclusive);
    float Value() { return rng.UnitInclusive(); }
    glm::vec3 InsideUnitSphere();
    glm::vec3 OnUnitSphere();

    // A newly created general-purpose generator with its own seed.
    GeneralRandom NewGeneralRandom() { return GeneralRandom(seeds.Next() | (std::uint64_t{seeds.Next()} << 32)); }

private:
    std::uint64_t seed = 1;
    Pcg32 rng;
    Pcg32 seeds;  // seeds of the general-purpose generators
};

}  // namespace Engine
