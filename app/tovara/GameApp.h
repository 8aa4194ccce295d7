#pragma once
// Runs the game: makes the World, opens the saved data, builds the scene and
// steps frames until the run is over.
#include "tovara/CommandLine.h"

namespace Tovara::App {

class GameApp {
public:
    explicit GameApp(Options options) : options(std::move(options)) {}
    // Returns the process exit code.
    int Run();

private:
    Options options;
};

}  // namespace Tovara::App
