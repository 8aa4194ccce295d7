#pragma once
// A small, fast, well-distributed generator (PCG XSH RR 64/32) whose output is
// the same on every platform and standard library, unlike std's distributions.
#include <cstdint>

namespace Engine {

class Pcg32 {
public:
    explicit Pcg32(std::uint64_t seed = 0x853c49e6748fea9bULL, std::uint64_t stream = 0xda3e39cb94b95bdbULL) {
        Seed(seed, stream);
    }
    void Seed(std::uint64_t seed, std::uint64_t stream = 0xda3e39cb94b95bdbULL) {
        state = 0;
        increment = (stream << 1u) | 1u;
        Next();
        state += seed;
        Next();
    }
    std::uint32_t Next() {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ULL + increment;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // Uniform in [0, bound), without modulo bias.
    std::uint32_t Below(std::uint32_t bound) {
        if (bound == 0) return 0;
        const std::uint32_t threshold = (0u - bound) % bound;
        for (;;) {
            const std::uint32_t r = Next();
            if (r >= threshold) return r % bound;
        }
    }
    // Uniform in [0, 1].
    float UnitInclusive() { return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1); }
    // Uniform in [0, 1).
    double UnitExclusive() { return static_cast<double>(Next()) / 4294967296.0; }

private:
    std::uint64_t state = 0;
    std::uint64_t increment = 0;
};

}  // namespace Engine
