#pragma once
// The sound table of one World: the content's table with each clip found by
// name in the World's clip library. Owned by the World, so the audio manager's
// table lives exactly as long as the scene that plays it.
#include <vector>

#include "Data/Registry/AuthoredAudio.h"
#include "Data/Sounds.h"
#include "engine/core/WorldSystem.h"

namespace Engine {
class World;
}

namespace Tovara::Registry {

class SceneSounds : public Engine::WorldSystem {
public:
    explicit SceneSounds(Engine::World& world) : world(world) {}
    void OnPhase(Engine::FramePhase, float) override {}

    // Fills the table from `entries`; an entry whose clip the library lacks
    // stays silent (one log line names them all).
    const Sounds& Resolve(const std::vector<AuthoredAudio>& entries);
    const Sounds& Table() const { return sounds; }

private:
    Engine::World& world;
    Sounds sounds;
};

}  // namespace Tovara::Registry
