#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Tovara {

// Keeps a world-space element turned towards the game camera. Turning it
// again when neither it nor the camera moved would give the same rotation, so
// that frame is skipped.
class BillboardLookAtCamera : public Engine::Component {
protected:
    void Update() override;

private:
    std::uint64_t turnedVersion = 0;  // this transform's world version after the last turn
    glm::vec3 turnedTowards{0.0f};
};

}  // namespace Tovara
