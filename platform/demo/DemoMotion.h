#pragma once
// Keeps the demo scene alive: turns its object, bobs it, and scrolls a
// material's texture (the belt) along v.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {

class Material;

class DemoMotion : public Component {
public:
    glm::vec3 spin{0.0f};     // degrees per second about each axis
    float bobHeight = 0.0f;   // units up and down
    float bobSpeed = 2.0f;    // radians per second
    Material* scroll = nullptr;
    float scrollSpeed = 0.0f; // texture repeats per second

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec3 origin{0.0f};
    float time = 0.0f;
};

}  // namespace Engine
