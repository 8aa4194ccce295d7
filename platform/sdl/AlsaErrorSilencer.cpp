#include "platform/sdl/AlsaErrorSilencer.h"

// ALSA is Linux's own; a browser has none.
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define TOVARA_HAS_ALSA 1
#include <dlfcn.h>
#endif

namespace {

#ifdef TOVARA_HAS_ALSA
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);
#endif

}  // namespace

namespace Engine {

void AlsaErrorSilencer::Install() {
#ifdef TOVARA_HAS_ALSA
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Kept loaded for the whole run, so the handler stays set for SDL's use of it.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaError);
#endif
}

}  // namespace Engine
