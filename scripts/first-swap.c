/* Preloaded by scripts/startup-bench into the bare window and the game alike:
 * at each of the first two SDL_GL_SwapWindow calls it waits for the GL to
 * finish drawing, swaps, and writes the time (CLOCK_REALTIME, nanoseconds) to
 * the file named by $FIRST_SWAP_FILE, one line a swap, so that both are timed
 * from their start to their first drawn frame the same way. The game's first
 * swap is its launch screen, its second the menu's first frame. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef void (*SwapWindow)(void*);
typedef void (*Finish)(void);

void SDL_GL_SwapWindow(void* window) {
    static SwapWindow swap;
    static int swapped;
    if (!swap) swap = (SwapWindow)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (swapped < 2) {
        /* libepoxy's entry points are pointers, resolved for the current context. */
        Finish* finish = (Finish*)dlsym(RTLD_DEFAULT, "epoxy_glFinish");
        if (finish && *finish) (*finish)();
    }
    swap(window);
    if (swapped++ >= 2) return;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char* path = getenv("FIRST_SWAP_FILE");
    FILE* out = path ? fopen(path, "a") : NULL;
    if (!out) return;
    fprintf(out, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fclose(out);
}
