#pragma once
// Builds the game manager's scene object with the game manager and its
// thirteen managers, in the order the start-up sequence expects.
namespace Engine {
class World;
}

namespace Tovara {

class GameManager;

class GameSetup {
public:
    struct Options {
        bool logStateChanges = false;
        bool adsIntegrated = false;
    };
    // The object is built inactive and activated once complete, so the game
    // manager's creation step finds every manager. Start-up finishes in the
    // first frame, when the game manager first runs.
    static GameManager& CreateManagers(Engine::World& world, const Options& options);
};

}  // namespace Tovara
