#pragma once
// How many frames in a row each hash has been seen: what has stayed the same
// for a while can be drawn once into a layer and copied from then on.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class SteadyHashes {
public:
    // Counts a hash seen this frame; the frames in a row it has been seen,
    // this one included (equal hashes share a count).
    int See(std::uint64_t hash);
    // Ends the frame: hashes not seen in it are forgotten.
    void EndFrame();
    // Room for this many hashes a frame without allocating.
    void Reserve(std::size_t count);

private:
    struct Entry {
        std::uint64_t hash;
        int frames;
    };
    std::vector<Entry> last, now;  // last is sorted by hash
};

}  // namespace Engine
