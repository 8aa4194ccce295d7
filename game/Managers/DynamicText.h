#pragma once
// A pooled floating 3D text that pops, rises and fades above a point of the
// world ("LOW STAMINA", "+$25"), then goes back to the pool.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string_view>

#include "engine/core/Component.h"

namespace Engine {
class Text3D;
}

namespace Tovara {

class OPrefabInfo;

class DynamicText : public Engine::Component {
public:
    static constexpr int PrefabID = -1;

    OPrefabInfo* prefab = nullptr;
    Engine::Text3D* textLabel = nullptr;

    static constexpr float kRiseSpeed = 4.0f;  // world units per second along the text's up

    // Playing a text that is still animating restarts it. It drifts up at
    // `riseSpeed` for its one second.
    void Play(std::string_view context, glm::vec4 startColor, glm::vec3 startPos, glm::vec3 lookAt, float fontSize,
              float riseSpeed = kRiseSpeed);

protected:
    void OnDisable() override;

private:
    void KillTweens();
};

}  // namespace Tovara
