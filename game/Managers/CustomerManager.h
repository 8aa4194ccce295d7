#pragma once
#include "engine/core/Component.h"

namespace Tovara {

// The seats and the customers of the day.
class CustomerManager : public Engine::Component {
public:
    void Initialize();
};

}  // namespace Tovara
