#pragma once
// How the C library's allocator is set for the phases of a window run.
// By default each thread that allocates gets a heap of its own, and a large
// block, once freed, raises the size from which blocks are mapped on their
// own, so the driver's big buffers of the first frame (and ours) end up in
// the shared heap, where freed pages stay resident. One heap for all the
// start-up threads, from the start, and a fixed, small threshold for the
// first frame cut the peak by about 2 MB. The threshold is set once the
// window's GL context is made, not before: making it, the driver allocates
// and frees many large blocks, and with the small threshold each is mapped,
// faulted in and unmapped again, which took the context from 8 to 16 ms.
// Frames are the opposite case: a software rasteriser allocates and frees
// blocks of a few hundred kilobytes every frame, and with the small
// threshold each of them is mapped, faulted in page by page and unmapped
// again, which cost about 1.7 ms of a 6 ms frame; so once the first frame
// is up, such blocks come from the heap and stay there.
namespace Tovara::App {

class HeapTuning {
public:
    static void ForStartUp();
    static void ForFirstFrame();
    static void ForFrames();
};

}  // namespace Tovara::App
