#include "engine/routine/FramePool.h"

#include <array>
#include <new>

namespace Engine {

namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // pooled frames up to 2 KiB

struct FreeNode {
    FreeNode* next;
};
std::array<FreeNode*, kClasses> freeLists{};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

// The frames of the common sizes are made in one go, on the first routine,
// as many of each as a busy scene has waiting at once: a routine of a size
// first started late in play then finds its frame ready.
constexpr std::size_t kFilledClasses = 8;  // frames up to 512 bytes
constexpr int kFilledFrames = 32;          // of each

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

void Fill() {
    for (std::size_t c = 0; c < kFilledClasses; ++c)
        for (int i = 0; i < kFilledFrames; ++i) {
            auto* node = static_cast<FreeNode*>(::operator new((c + 1) * kGranule));
            node->next = freeLists[c];
            freeLists[c] = node;
        }
}
}  // namespace

void* FramePool::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPooling || c >= kClasses) return ::operator new(size);
    static const bool filled = (Fill(), true);
    (void)filled;
    if (FreeNode* node = freeLists[c]) {
        freeLists[c] = node->next;
        return node;
    }
    return ::operator new((c + 1) * kGranule);
}

void FramePool::Free(void* memory, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (!kPooling || c >= kClasses) {
        ::operator delete(memory);
        return;
    }
    auto* node = static_cast<FreeNode*>(memory);
    node->next = freeLists[c];
    freeLists[c] = node;
}

}  // namespace Engine
