#pragma once
#include "engine/core/Component.h"

namespace Tovara {

// The camera: follows a target with smoothing and plays queued shots.
class CameraManager : public Engine::Component {
public:
    void Initialize();
};

}  // namespace Tovara
