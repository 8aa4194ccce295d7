#pragma once
#include "engine/core/Component.h"

namespace Tovara {

// The wallet: both currencies, loaded at start-up and saved on every change.
class EconomyManager : public Engine::Component {
public:
    void Initialize();
};

}  // namespace Tovara
