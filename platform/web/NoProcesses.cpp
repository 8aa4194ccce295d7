// A browser page cannot start programs. The system link opener is replaced
// by the browser's in the web build (WebUrlOpener); this answers any other
// call the way a system without the facility would.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
