#pragma once
// Stands before the dishwasher and announces the plates that come: an empty
// plate lets the hook come down, a plate that still carries its item sends the
// hook back at once.
#include "engine/core/Component.h"

namespace Engine {
class Collider;
}

namespace Tovara {

class DishwasherBehavior;

class PlateDetector : public Engine::Component {
public:
    DishwasherBehavior* dishwasherBehavior = nullptr;  // authored

    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Tovara
