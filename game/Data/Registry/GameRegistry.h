#pragma once
// The content registry of the game: every authored type of the engine and of
// the game, and the kinds of assets content names (materials, palettes, items,
// templates), found by name in a database as it loads.
namespace Engine {
class ComponentRegistry;
}

namespace Tovara::Registry {

class GameDatabase;

class GameRegistry {
public:
    // Names in content resolve against `assets`, which must outlive the registry's use.
    static void Register(Engine::ComponentRegistry& registry, const GameDatabase& assets);
};

}  // namespace Tovara::Registry
