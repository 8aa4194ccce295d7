#pragma once
#include "engine/core/Component.h"

namespace Tovara {

class PoolManager;

// Marks an object as a pooled copy of the template with this id; the pool
// lends and takes back objects through it.
class OPrefabInfo : public Engine::Component {
public:
    int prefabID = 0;

    // Whether the copy is idle in the pool (kept by the pool).
    bool IsPooled() const { return pooled; }

private:
    friend class PoolManager;
    bool pooled = false;
};

}  // namespace Tovara
