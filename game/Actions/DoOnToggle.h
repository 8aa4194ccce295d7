#pragma once
// Runs authored actions when its object is activated and deactivated.
#include "engine/core/AuthoredEvent.h"
#include "engine/core/Component.h"

namespace Tovara::Actions {

class DoOnToggle : public Engine::Component {
public:
    Engine::AuthoredEvent DoOnEnable;
    Engine::AuthoredEvent DoOnDisable;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tovara::Actions
