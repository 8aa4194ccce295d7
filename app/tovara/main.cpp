#include <cstdio>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "tovara/CommandLine.h"
#include "tovara/GameApp.h"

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

// Keeps the C library's allocator from holding on to memory the program has
// let go of. By default a large block, once freed, raises the size from
// which blocks are mapped on their own, so the driver's big start-up buffers
// (and ours) end up in the shared heap, where freed pages stay resident; and
// each thread that allocates gets a heap of its own. A fixed threshold and
// one heap for the start-up threads cut the peak by about 2 MB and cost no
// measurable time.
void KeepTheHeapLean() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    KeepTheHeapLean();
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
    Tovara::App::GameApp app(parsed.options);
    const int code = app.Run();
    if (app.LeftAWindow()) return EndWindowRun(code);
    return code;
}
