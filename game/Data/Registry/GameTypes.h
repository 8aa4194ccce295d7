#pragma once
// Declares to the content registry the game's authored types: the managers on
// the game manager's object with their authored fields, the scene components
// of the level objects, plates, items, customers and seats, the tween
// components, and the records and enums of their fields and of the
// asset files (items, levels, catalogue, upgrade steps, currencies, sounds,
// pictures, palettes, clips).
namespace Engine {
class ComponentRegistry;
}

namespace Tovara::Registry {

class GameTypes {
public:
    static void Register(Engine::ComponentRegistry& registry);

private:
    static void RegisterEnums(Engine::ComponentRegistry& registry);
    static void RegisterAssets(Engine::ComponentRegistry& registry);
    static void RegisterManagers(Engine::ComponentRegistry& registry);
    static void RegisterGameplay(Engine::ComponentRegistry& registry);
    static void RegisterTweens(Engine::ComponentRegistry& registry);
};

}  // namespace Tovara::Registry
