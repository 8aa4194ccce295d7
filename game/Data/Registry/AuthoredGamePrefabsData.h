#pragma once
// The pool's catalogue as content writes it.
#include <vector>

#include "Data/Registry/AuthoredPrefabData.h"

namespace Tovara::Registry {

struct AuthoredGamePrefabsData {
    std::vector<AuthoredPrefabData> PrefabDataList;
};

}  // namespace Tovara::Registry
