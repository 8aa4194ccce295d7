/*
 * Keeps the pair table symmetric by writing both layers' masks, so a lookup reads just one.
 */
#include "engine/physics/LayerCollisionTable.h"

namespace Engine {

void LayerCollisionTable::SetIgnore(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) return;
    const auto set = [ignore](std::uint32_t& mask, int layer) {
        const std::uint32_t bit = 1u << layer;
        // Ignoring layer 3 clears bit value 8 and leaves the other layers' bits alone.
        mask = ignore ? mask & ~bit : mask | bit;
    };
    set(meets[static_cast<std::size_t>(a)], b);
    set(meets[static_cast<std::size_t>(b)], a);
}

bool LayerCollisionTable::Ignores(int a, int b) const {
    return Valid(a) && Valid(b) && (MeetsMask(a) & (1u << b)) == 0;
}

}  // namespace Engine
