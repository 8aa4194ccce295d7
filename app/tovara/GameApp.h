#pragma once
// Runs the game: loads the content, makes the World, opens the saved data,
// builds the scene from the content and steps frames until the run is over.
// It is the frame-step object: Begin sets the run up, each Frame call is one
// frame, and Finish ends it. Run does the three in a loop; a browser calls
// Frame from its animation-frame callback instead.
// With --check-content it only checks the content folder; with --autoplay
// the bot plays and each finished day prints one "Day " line.
//
// A window run opens its window on the calling thread while another thread
// loads the content, synthesises the sounds and builds the scene: neither
// needs the other before the first frame, and each takes about as long.
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
class ContentWatcher;
}

namespace Tovara::App {

class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();
    // Returns the process exit code: 0 fine, 1 when the content is broken.
    int Run();

    // Sets the run up. Returns the exit code when the run is already over
    // (a content check, broken content, a developer operation), nothing
    // when frames are to be stepped.
    std::optional<int> Begin();
    // One frame; false when the run is over.
    bool Frame();
    // After the last frame: reports and lets go of the window. Returns the
    // exit code.
    int Finish();

    // After Run: whether it ended a window run. What is left then (the GL
    // driver, the window, the World) holds nothing that still has to reach
    // the disk, so the process may end without taking it apart.
    bool LeftAWindow() const { return window != nullptr; }

    // What this build's platform makes: the synthesised clips (the painted
    // pictures are known only to the window's renderer).
    static Registry::PlatformAssets Platform();

private:
    // The loaded content and the World built from it, or the problems that
    // stopped the content from loading.
    struct Game {
        std::unique_ptr<Registry::GameDatabase> content;
        std::unique_ptr<Engine::World> world;
        GameManager* manager = nullptr;
        std::vector<std::string> problems;
        double readyMs = 0;  // when it was ready, in ms after the app began
    };

    int CheckContent() const;
    // Loads the content (unless it is given, already loaded) and builds the
    // scene; touches nothing of the window.
    Game Start(std::unique_ptr<Registry::GameDatabase> loaded = nullptr) const;
    void MakeBot();
    // Content reload: when a content file was saved (or F5 in the window),
    // the content is loaded again; if it is sound the World is built anew
    // from it and from the saved progress, and an open shop opens again; if
    // not, each problem goes to the log (and the inspector's log) and the
    // running content is kept.
    bool ReloadWanted();
    void ReloadContent();
    void ReopenShopOnceStarted();
    bool WantsWindow() const { return !options.headless && !options.deleteAllData; }
    // Opens the window; false (whyNot says why) when there is none.
    bool OpenWindow(std::string& whyNot);
    // --upgrade-item-level and --play-level, before the first day is built.
    void ApplyDeveloperOperations(GameManager& game) const;
    void BeginHeadless();
    bool HeadlessFrame();
    void BeginWindow();
    // Called by the window's loop before each of its steps.
    bool BeforeWindowStep();
    int FinishWindow();
    double MsSinceStart() const;
    // The data folder: --data-dir, or the system's place for the game's data.
    std::filesystem::path DataPath() const;

    Options options;
    std::chrono::steady_clock::time_point started;
    // Declared before the window, so that the window goes before the World
    // it draws.
    Game game;
    // The bot plays with the World, so it goes before it.
    std::unique_ptr<AutoplayBot> bot;
    // With --balance-log: where the bot's day records go, one JSON line each.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> balanceLog{nullptr, &std::fclose};
    std::unique_ptr<ContentWatcher> watcher;  // window and --watch-content runs
    bool reopenShop = false;  // the shop was open when the content was reloaded
    struct Window;  // the desktop platform and its loop, where the build has one
    std::unique_ptr<Window> window;
    double windowOpenMs = 0;

    // The state of the frames between Begin and Finish.
    std::int64_t framesStepped = 0;
    bool realTime = false;  // headless: held to 60 frames a second
    std::chrono::steady_clock::time_point nextFrame;
    bool counting = false;  // window: ends after --frames frames
    bool framesTuned = false;  // the allocator set for frames, once the first is up
    double launchMs = 0;  // when the launch screen was on screen
    double firstFrameMs = 0;  // when the first frame was on screen
};

}  // namespace Tovara::App
