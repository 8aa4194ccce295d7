#pragma once
#include "engine/core/Component.h"

namespace Tovara {

// Lends out pre-made copies of templates by id; nothing movable is created in play.
class PoolManager : public Engine::Component {
public:
    void Initialize();
};

}  // namespace Tovara
