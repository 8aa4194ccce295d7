#pragma once
// A general-purpose generator made fresh for one use, like a newly created
// system random object. Its seed is drawn from the World's generator seeds, so
// a seeded run stays reproducible.
#include <cstdint>
#include <stdexcept>

#include "engine/core/Pcg32.h"

namespace Engine {

class GeneralRandom {
public:
    explicit GeneralRandom(std::uint64_t seed) : rng(seed) {}
    // Uniform integer in [0, maxExclusive); maxExclusive must not be negative.
    int Next(int maxExclusive) { return Next(0, maxExclusive); }
    // Uniform integer in [minInclusive, maxExclusive); min == max gives min.
    int Next(int minInclusive, int maxExclusive) {
        if (minInclusive > maxExclusive) throw std::out_of_range("minValue is greater than maxValue");
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        return static_cast<int>(minInclusive + static_cast<std::int64_t>(rng.Below(span)));
    }
    double NextDouble() { return rng.UnitExclusive(); }

private:
    Pcg32 rng;
};

}  // namespace Engine
