#pragma once
// Scrolls the texture of the belt under the serving path at the speed the
// plates move: faster during the lockout after a tap.
#include "engine/core/Component.h"

namespace Engine {
class Material;
class MeshRenderer;
}  // namespace Engine

namespace Tovara {

class ConveyorBelt : public Engine::Component {
public:
    // Texture units per second of game time.
    float ScrollSpeed() const;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::MeshRenderer* rend = nullptr;
    Engine::Material* material = nullptr;  // the renderer's own instance
};

}  // namespace Tovara
