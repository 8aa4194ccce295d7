#include "tovara/HeapTuning.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Tovara::App {

void HeapTuning::ForStartUp() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

void HeapTuning::ForFirstFrame() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
}

void HeapTuning::ForFrames() {
#if defined(__GLIBC__)
    // The largest threshold the allocator would grow to by itself, and the
    // heap's top kept up to twice that, as it would keep it.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

}  // namespace Tovara::App
