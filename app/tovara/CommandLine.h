#pragma once
// The options of the tovara executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tovara::App {

struct WindowSize {
    int width = 0;
    int height = 0;
    static constexpr int kMin = 200;    // smaller than this no screen can show its widgets
    static constexpr int kMax = 16384;  // larger than any display or GL drawable
    bool operator==(const WindowSize&) const = default;
};

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::optional<std::uint64_t> seed;
    std::string dataDir;                  // empty: the default folder
    bool logStateChanges = false;
    bool deleteAllData = false;
    bool checkContent = false;  // check the content folder and exit
    std::string contentDir;     // the folder to check; empty: the one the game loads
    bool autoplay = false;                // the bot plays
    std::string bot = "expert";           // how it plays (BotProfile::Named)
    bool watchContent = false;            // headless: reload the content when a file of it is saved
    std::string balanceLog;               // with --autoplay: append one JSON line per finished day here
    std::optional<int> days;              // stop after this many finished days
    bool fast = false;                    // no frame cap: frames follow each other at once
    std::optional<int> upgradeItemLevel;  // developer: set the menu upgrade level first
    std::optional<int> playLevel;         // developer: play the level with this id
    std::string screenshot;               // write a PNG of the last of --frames frames here
    bool timing = false;                  // report the window's start-up and frame times at exit
    bool redrawAll = false;               // draw every pixel of every frame, not only what changed
    std::optional<WindowSize> window;     // the window's size in points; default: portrait 540x960
};

class CommandLine {
public:
    struct Result {
        Options options;
        std::string error;  // one line naming the bad flag or value; empty when fine
    };
    static Result Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace Tovara::App
