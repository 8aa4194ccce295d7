#pragma once
#include "engine/core/Component.h"

namespace Tovara {

// Keeps a world-space element turned towards the game camera.
class BillboardLookAtCamera : public Engine::Component {
protected:
    void Update() override;
};

}  // namespace Tovara
