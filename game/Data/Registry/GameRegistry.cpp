/*
 * Gives a component registry the lookups that turn asset names into pointers, then the types of
 * engine and game.
 */
#include "Data/Registry/GameRegistry.h"

#include "Data/Registry/EngineTypes.h"
#include "Data/Registry/GameDatabase.h"
#include "Data/Registry/GameTypes.h"
#include "UI/UIRegistry.h"

namespace Tovara::Registry {

void GameRegistry::Register(Engine::ComponentRegistry& registry, const GameDatabase& assets) {
    const GameDatabase* db = &assets;
    // The lookup runs when a name is resolved, not now, so the tables may still be empty here;
    // `assets` must keep its address for as long as the registry is used.
    registry.Assets<const Engine::Material>("Material", [db](std::string_view name) { return db->FindMaterial(name); });
    registry.Assets<const ColorPalette>("ColorPalette", [db](std::string_view name) { return db->FindPalette(name); });
    registry.Assets<const Item>("Item", [db](std::string_view name) { return db->FindItem(name); });
    registry.Assets<const Engine::Template>("Template", [db](std::string_view name) { return db->Templates().Find(name); });
    UIRegistry::RegisterEngineUI(registry);
    EngineTypes::Register(registry);
    GameTypes::Register(registry);
    UIRegistry::Register(registry);
}

}  // namespace Tovara::Registry
