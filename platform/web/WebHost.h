#pragma once
// The browser's side of a run: the page calls one frame per animation frame
// (the game never blocks the page), saves are copied to IndexedDB after each
// commit and the game waits for the copy, and haptics and links go through
// the browser.
#include <functional>

namespace Engine {

class World;

class WebHost {
public:
    // Calls `frame` once per animation frame until it returns false. Returns
    // at once; the page keeps calling.
    static void RunFrames(std::function<bool()> frame);
    // Puts the browser's haptics and link opener into the World, and copies
    // the data folder to IndexedDB after every commit of a data file.
    static void Attach(World& world);
    // Starts copying the data folder to IndexedDB (a copy asked for while
    // one runs follows it).
    static void SyncDataFolder();
    // The frame loop's hold (DesktopOptions::holdSteps): true while a copy is
    // under way or asked for, so that the game never goes on past a save a
    // closed tab could lose. Each frame held counts in the page's record.
    static bool HoldForSaves();
};

}  // namespace Engine
