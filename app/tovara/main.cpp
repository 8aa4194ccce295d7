#include <cstdio>
#include <cstdlib>

#include "tovara/CommandLine.h"
#include "tovara/GameApp.h"
#include "tovara/HeapTuning.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebHost.h"
#endif

namespace {

// Ends the process at once, without destructors or exit handlers. After a
// window run that leaves the GL driver, the window and the World: saves and
// analytics reach the disk as they happen, and the system frees the rest
// faster than taking it apart would. A sanitizer build takes everything
// apart as usual, so that its checks still see the whole run.
int EndWindowRun(int code) {
#if defined(__SANITIZE_ADDRESS__)
    return code;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return code;
#endif
#endif
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace

int main(int argc, char** argv) {
    Tovara::App::HeapTuning::ForStartUp();
    using Tovara::App::CommandLine;
    auto parsed = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tovara: %s\n%s", parsed.error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The page calls one frame per animation frame; the game lives as long as the page.
    auto* game = new Tovara::App::GameApp(parsed.options);
    if (std::optional<int> code = game->Begin()) return *code;
    Engine::WebHost::RunFrames([game] { return game->Frame(); });
    return 0;
#endif
    Tovara::App::GameApp app(parsed.options);
    const int code = app.Run();
    if (app.LeftAWindow()) return EndWindowRun(code);
    return code;
}
