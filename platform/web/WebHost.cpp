#include "platform/web/WebHost.h"

#include <emscripten.h>

#include <memory>
#include <utility>

#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/storage/AtomicFile.h"
#include "platform/web/WebHaptics.h"
#include "platform/web/WebUrlOpener.h"

namespace {

// clang-format off
EM_JS(void, TovaraSyncData, (), {
    // One copy at a time; a change made during a copy is copied after it.
    const sync = Module.tovaraSync || (Module.tovaraSync = { running: false, again: false, done: 0 });
    if (sync.running) { sync.again = true; return; }
    sync.running = true;
    FS.syncfs(false, function(error) {
        sync.running = false;
        if (error) console.error("Saving to IndexedDB failed: " + error);
        else sync.done++;
        if (sync.again) { sync.again = false; _TovaraSyncDataAgain(); }
    });
});
// The page's view of the frames: how many have run, when the first one
// ended, and when each of the last ones was called and ended, for its tests
// and figures. The calls come at the display's pace, so the time between two
// of them is a frame as the player sees it; the time from call to end is the
// game's work in it.
EM_JS(void, TovaraFrameStart, (), { Module.tovaraFrameStart = performance.now(); });
EM_JS(void, TovaraFrameEnd, (), {
    const frames = Module.tovaraFrames ||
        (Module.tovaraFrames = { count: 0, held: 0, firstAt: 0, work: [], starts: [], ends: [] });
    const now = performance.now();
    if (frames.count++ === 0) frames.firstAt = now;
    frames.work.push(now - Module.tovaraFrameStart);
    frames.starts.push(Module.tovaraFrameStart);
    frames.ends.push(now);
    if (frames.work.length > 600) {
        frames.work.shift();
        frames.starts.shift();
        frames.ends.shift();
    }
});
// Whether a copy is under way or asked for; the frames the game is held
// still for one count in the frame record's `held`.
EM_JS(int, TovaraHoldForCopy, (), {
    const sync = Module.tovaraSync;
    if (!sync || !(sync.running || sync.again)) return 0;
    if (Module.tovaraFrames) Module.tovaraFrames.held++;
    return 1;
});
// clang-format on

void FrameCallback(void* frame) {
    auto& step = *static_cast<std::function<bool()>*>(frame);
    TovaraFrameStart();
    const bool more = step();
    TovaraFrameEnd();
    if (!more) emscripten_cancel_main_loop();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void TovaraSyncDataAgain() { TovaraSyncData(); }

namespace Engine {

void WebHost::RunFrames(std::function<bool()> frame) {
    // Lives as long as the page: the browser calls it until the run ends.
    auto* kept = new std::function<bool()>(std::move(frame));
    emscripten_set_main_loop_arg(&FrameCallback, kept, 0, false);
}

void WebHost::Attach(World& world) {
    world.System<Services>().InstallHaptics<WebHaptics>();
    world.GetApplication().SetUrlOpener(std::make_unique<WebUrlOpener>());
    AtomicFile::SetDurabilityHook(&WebHost::SyncDataFolder);
}

void WebHost::SyncDataFolder() { TovaraSyncData(); }

bool WebHost::HoldForSaves() { return TovaraHoldForCopy() != 0; }

}  // namespace Engine
