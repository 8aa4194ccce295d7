#include "platform/web/WebUrlOpener.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(int, TovaraOpenTab, (const char* url), {
    const opened = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return opened === null ? 0 : 1;
});
// clang-format on

}  // namespace

namespace Engine {

bool WebUrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) return false;
    // With noopener the browser returns no window even when it opened one.
    TovaraOpenTab(url.c_str());
    return true;
}

}  // namespace Engine
