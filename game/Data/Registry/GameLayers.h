#pragma once
// The game's layers: the engine's named ones plus "Debris", the loose pieces
// of a crash (plate shards and food parts). Pieces meet the world but not one
// another: a crash flings a dozen of them apart, and contacts between pieces
// flying apart would cost most of a late day's physics for nothing a player sees.
#include "engine/core/LayerTable.h"

namespace Engine {
class World;
}

namespace Tovara::Registry {

class GameLayers {
public:
    static constexpr int kDebris = 8;

    // The layer names content may give its objects.
    static Engine::LayerTable Table();
    // Names the world's layers and sets which of them meet in its physics.
    static void Apply(Engine::World& world);
};

}  // namespace Tovara::Registry
