/*
 * Reads the World's seed once, when the system is constructed.
 */
#include "engine/particles/ParticleSeeds.h"

#include "engine/core/World.h"

namespace Engine {

ParticleSeeds::ParticleSeeds(World& world) : worldSeed(world.GetRandom().GetSeed()) {}

}  // namespace Engine
