/*
 * Keeps entries sorted by serial so that a binary search finds each slot. A hole keeps its serial,
 * which preserves the order and lets a returning component refill it.
 */
#include "engine/core/LiveList.h"

#include <algorithm>

namespace Engine {

std::vector<LiveList::Entry>::iterator LiveList::Find(std::uint64_t serial) {
    return std::lower_bound(entries.begin(), entries.end(), serial,
                            [](const Entry& e, std::uint64_t s) { return e.serial < s; });
}

void LiveList::Insert(std::uint64_t serial, Component& component) {
    auto it = Find(serial);
    if (it != entries.end() && it->serial == serial) it->component = &component;  // back in its old slot
    else entries.insert(it, Entry{serial, &component});
}

void LiveList::Remove(std::uint64_t serial) {
    auto it = Find(serial);
    if (it != entries.end() && it->serial == serial && it->component) {
        it->component = nullptr;
        hasHoles = true;
    }
}

void LiveList::RemoveAt(std::size_t index) {
    entries[index].component = nullptr;
    hasHoles = true;
}

void LiveList::Compact() {
    if (!hasHoles) return;
    // Shifts later entries down, so indexes held by a walk in progress would no longer match. If
    // every hole was refilled, this scan removes nothing.
    std::erase_if(entries, [](const Entry& e) { return e.component == nullptr; });
    hasHoles = false;
}

}  // namespace Engine
