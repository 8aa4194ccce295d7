#pragma once
// Keeps a backing graphic as opaque as the graphic it backs (times its own
// authored opacity) and as large, every frame after the tweens have run: a
// ribbon behind a banner comes, grows and goes with the banner. The scale is
// taken from `scaleFrom` when given (the banner of a label that rides on it),
// else from the source itself. A text source with no words counts as unseen.
// The backing is its own object, placed before
// the graphic it backs so that it is drawn first.
#include "engine/core/Component.h"

namespace Engine {
class GameObject;
class Graphic;
}  // namespace Engine

namespace Tovara {

class FadeWith : public Engine::Component {
public:
    // Authored.
    Engine::Graphic* source = nullptr;
    Engine::GameObject* scaleFrom = nullptr;

    void Follow();

protected:
    void Awake() override;
    void LateUpdate() override { Follow(); }

private:
    Engine::Graphic* backing = nullptr;
    float ownAlpha = 1.0f;
};

}  // namespace Tovara
