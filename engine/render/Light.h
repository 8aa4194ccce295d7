#pragma once
// A directional light, like the sun: it shines along its object's forward
// axis with the same colour and strength everywhere. The ambient light is the
// RenderScene's.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {

class Light : public Component {
public:
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    bool shadows = true;

    // The way the light travels (unit length).
    glm::vec3 Direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
