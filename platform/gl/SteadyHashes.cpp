/*
 * Looks each hash up in the previous frame's sorted list and records its count in the current one,
 * which EndFrame sorts and makes the next to be searched.
 */
#include "platform/gl/SteadyHashes.h"

#include <algorithm>

namespace Engine {

int SteadyHashes::See(std::uint64_t hash) {
    const auto found =
        std::lower_bound(last.begin(), last.end(), hash, [](const Entry& e, std::uint64_t h) { return e.hash < h; });
    // A count of 3 last frame gives 4; a hash absent then starts at 1.
    const int frames = (found != last.end() && found->hash == hash ? found->frames : 0) + 1;
    now.push_back({hash, frames});
    return frames;
}

void SteadyHashes::EndFrame() {
    std::sort(now.begin(), now.end(), [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
    last.swap(now);
    now.clear();
}

void SteadyHashes::Reserve(std::size_t count) {
    last.reserve(count);
    now.reserve(count);
}

}  // namespace Engine
