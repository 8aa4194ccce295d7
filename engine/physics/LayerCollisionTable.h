#pragma once
// Which pairs of the 32 layers meet in the physics: by default every layer
// meets every other and itself. A pair that is ignored never reaches the
// contact tests, solid or trigger, so it costs nothing past the broad phase.
#include <array>
#include <cstdint>

namespace Engine {

class LayerCollisionTable {
public:
    LayerCollisionTable() { meets.fill(~0u); }

    // Both ways at once: a ignoring b is b ignoring a. Layers outside 0-31 are left alone.
    void SetIgnore(int a, int b, bool ignore);
    bool Ignores(int a, int b) const;
    // The layers that meet the given one, as a mask; none for a layer outside 0-31.
    std::uint32_t MeetsMask(int layer) const { return Valid(layer) ? meets[static_cast<std::size_t>(layer)] : 0u; }

private:
    static bool Valid(int layer) { return layer >= 0 && layer < 32; }

    std::array<std::uint32_t, 32> meets;
};

}  // namespace Engine
