#pragma once
// Shows the children of a filled image only where its fill has reached, so
// that a panel which unfolds through its fill amount (the settings panel)
// uncovers its buttons as it opens instead of showing them hanging in the
// air. A child is drawn, and can be touched, once the filled part covers the
// middle of its rectangle. Horizontal and vertical fills are followed; a
// radial fill shows every child.
#include "engine/core/Component.h"

namespace Engine {
class Image;
}

namespace Tovara {

class FillReveal : public Engine::Component {
public:
    // Shows and hides the children now (also called every frame, after the tweens).
    void Reveal();

protected:
    void Awake() override;
    void LateUpdate() override { Reveal(); }

private:
    Engine::Image* mask = nullptr;
};

}  // namespace Tovara
