/*
 * Builds one layer table for both content loading and the World, so a layer number means the same
 * in each.
 */
#include "Data/Registry/GameLayers.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace Tovara::Registry {

Engine::LayerTable GameLayers::Table() {
    Engine::LayerTable table;
    table.SetName(kDebris, "Debris");
    return table;
}

void GameLayers::Apply(Engine::World& world) {
    world.GetLayers() = Table();
    world.System<Engine::PhysicsWorld>().IgnoreLayerCollision(kDebris, kDebris, true);
}

}  // namespace Tovara::Registry
