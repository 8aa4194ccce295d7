#pragma once
// How the C library's allocator is set for the two phases of a window run.
// By default a large block, once freed, raises the size from which blocks
// are mapped on their own, so the driver's big start-up buffers (and ours)
// end up in the shared heap, where freed pages stay resident; and each
// thread that allocates gets a heap of its own. During start-up a fixed,
// small threshold and one heap for the start-up threads cut the peak by
// about 2 MB. Frames are the opposite case: a software rasteriser allocates
// and frees blocks of a few hundred kilobytes every frame, and with the small
// threshold each of them is mapped, faulted in page by page and unmapped
// again, which cost about 1.7 ms of a 6 ms frame; so once the first frame is
// up, such blocks come from the heap and stay there.
namespace Tovara::App {

class HeapTuning {
public:
    static void ForStartUp();
    static void ForFrames();
};

}  // namespace Tovara::App
