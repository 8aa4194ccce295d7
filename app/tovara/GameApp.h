#pragma once
// Runs the game: loads the content, makes the World, opens the saved data,
// builds the scene from the content and steps frames until the run is over.
// With --check-content it only checks the content folder; with --autoplay
// the bot plays and each finished day prints one "Day " line.
#include "tovara/CommandLine.h"

namespace Tovara {
class GameManager;
}
namespace Tovara::Registry {
struct PlatformAssets;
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

    Options options;
};

}  // namespace Tovara::App
