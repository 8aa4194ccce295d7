#pragma once
#include "engine/core/Component.h"

namespace Tovara {

// The three upgrade lines (menu, stamina, dishwasher) and their saved levels.
class UpgradeManager : public Engine::Component {
public:
    void Initialize();
};

}  // namespace Tovara
