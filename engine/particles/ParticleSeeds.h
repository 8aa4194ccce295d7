#pragma once
// Hands each ParticleSystem of a World its own random stream, derived from
// the World's seed and the order in which systems first wake. The game's own
// random draws are untouched, and a World with the same seed and scene gets
// the same particles.
#include <cstdint>

#include "engine/core/WorldSystem.h"

namespace Engine {

class World;

class ParticleSeeds : public WorldSystem {
public:
    explicit ParticleSeeds(World& world);

    std::uint64_t WorldSeed() const { return worldSeed; }
    // The stream number of the next system.
    std::uint64_t NextStream() { return nextStream++; }

    void OnPhase(FramePhase, float) override {}

private:
    std::uint64_t worldSeed;
    std::uint64_t nextStream = 0;
};

}  // namespace Engine
