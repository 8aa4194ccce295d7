#pragma once
// The arrow of the win screen's multiplier wheel: it sweeps from +90 to -90
// degrees and back, and the zone under it (x2 at the edges, x4 between, x8 in
// the middle) sets the multiplier and the colour of the wheel's inside.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace Engine {
class Image;
}

namespace Tovara {

class AdWheelArrow : public Engine::Component {
public:
    static constexpr float kSweepDuration = 1.0f;  // one pass from edge to edge
    static constexpr float kSweepAngle = 90.0f;    // degrees to either side
    // Zone edges on |z| of the local rotation quaternion (|sin(angle / 2)|).
    static constexpr float kX2Edge = 0.56f;
    static constexpr float kX4Edge = 0.196597f;

    Engine::Image* insideImage = nullptr;
    glm::vec4 x2Color{1.0f};
    glm::vec4 x4Color{1.0f};
    glm::vec4 x8Color{1.0f};

    int Multiplier() const { return multiplier; }
    void SetMultiplier(int value) { multiplier = value; }

    // Starts the sweep at +90 degrees, swinging forever.
    void Run();

    // The multiplier for the z of a local rotation quaternion.
    static int MultiplierFor(float quaternionZ);

protected:
    void Update() override;

private:
    int multiplier = 0;  // 0 before the first frame
};

}  // namespace Tovara
