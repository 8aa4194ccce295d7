#pragma once
// What the developer inspector offers in this game: the operations (delete
// all data, upgrade manually, play a level, preview an item on a plate,
// read a path's points into its component or rebuild the path from them)
// and the managers' live values. An operation on a plate or a path acts on
// the object selected in the inspector (or the one it belongs to), else on
// the first in the scene, and selects it, so that its fields are in view.
namespace Engine {
class Inspector;
class World;
}  // namespace Engine

namespace Tovara {
class GameManager;
}

namespace Tovara::App {

class DeveloperTools {
public:
    static void AddTo(Engine::Inspector& inspector, Engine::World& world, GameManager& manager);
};

}  // namespace Tovara::App
