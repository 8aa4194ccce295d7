#pragma once
// Gives a clip player its authored clips when first activated, and lets the
// clips' alpha tracks fade the user-interface graphics they drive. Tutorial
// hints are made of these.
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace Engine {
class ClipPlayer;
}

namespace Tovara {

class ClipSet : public Engine::Component {
public:
    // Authored.
    Engine::ClipPlayer* player = nullptr;  // the player on this object when none is given
    std::vector<Engine::AnimationClip> clips;

protected:
    void Awake() override;
};

}  // namespace Tovara
