#pragma once
// Runs the game: loads the content, makes the World, opens the saved data,
// builds the scene from the content and steps frames until the run is over.
// With --check-content it only checks the content folder; with --autoplay
// the bot plays and each finished day prints one "Day " line.
#include <optional>
#include <string>

#include "tovara/CommandLine.h"

namespace Tovara {
class GameManager;
}
namespace Tovara::Registry {
struct PlatformAssets;
class GameDatabase;
}
namespace Engine {
class World;
}
namespace Tovara::App {
class AutoplayBot;
}

namespace Tovara::App {

class GameApp {
public:
    explicit GameApp(Options options) : options(std::move(options)) {}
    // Returns the process exit code: 0 fine, 1 when the content is broken.
    int Run();

    // What this build's platform makes: the synthesised clips (the painted
    // pictures are known only to the window's renderer).
    static Registry::PlatformAssets Platform();

private:
    int CheckContent() const;
    // --upgrade-item-level and --play-level, before the first day is built.
    void ApplyDeveloperOperations(GameManager& game) const;
    int RunHeadless(Engine::World& world, AutoplayBot* bot) const;
    // The game in a window; nothing when no window can be opened (whyNot says why).
    std::optional<int> RunWindow(Engine::World& world, const Registry::GameDatabase& content, GameManager& game,
                                 AutoplayBot* bot, std::string& whyNot) const;

    Options options;
};

}  // namespace Tovara::App
