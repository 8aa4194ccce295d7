#pragma once
#include <vector>

#include "Data/PrefabData.h"

namespace Tovara {

// The catalogue of pooled templates, in pool order.
struct GamePrefabsData {
    std::vector<PrefabData> PrefabDataList;

    // The first entry with that id, or null.
    const PrefabData* Find(int id) const {
        for (const PrefabData& entry : PrefabDataList)
            if (entry.id == id) return &entry;
        return nullptr;
    }
};

}  // namespace Tovara
