/*
 * Asks the current WebGL context for its unmasked renderer name, giving an empty string without a
 * context, the extension or a name.
 */
#include "platform/web/WebGlInfo.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// clang-format off
EM_JS(char*, TovaraUnmaskedRenderer, (), {
    const gl = GL.currentContext && GL.currentContext.GLctx;
    const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
    const name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : "";
    return name ? stringToNewUTF8(String(name)) : 0;
});
// clang-format on

}  // namespace

namespace Engine {

std::string WebGlInfo::UnmaskedRenderer() {
    char* name = TovaraUnmaskedRenderer();
    if (!name) return {};
    std::string result(name);
    // stringToNewUTF8 allocated the text with malloc, so it is freed once copied.
    std::free(name);
    return result;
}

}  // namespace Engine
