/*
 * Prefers the browser's unmasked renderer name, falls back to GL_RENDERER, and turns a null from
 * GL into an empty string.
 */
#include "platform/gl/GlDriver.h"

#include "platform/gl/GlApi.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/WebGlInfo.h"
#endif

namespace Engine {

std::string GlDriver::Name() {
#ifdef __EMSCRIPTEN__
    if (std::string unmasked = WebGlInfo::UnmaskedRenderer(); !unmasked.empty()) return unmasked;
#endif
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace Engine
