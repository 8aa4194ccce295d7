#pragma once
// The base of every screen: it knows the game state it belongs to and can be
// shown and hidden. Screens override OnShow/OnHide, call the base, and add
// their own work.
#include "Interfaces/IUI.h"
#include "Managers/GameState.h"
#include "engine/core/Component.h"

namespace Tovara {

class UIBase : public Engine::Component, public IUI {
public:
    GameState state = GameState::Menu;  // the state in which the screen switcher shows this screen

    void Show() override { OnShow(); }
    void Hide() override { OnHide(); }
    // Activate / deactivate the screen's own object.
    virtual void OnShow() { GetGameObject().SetActive(true); }
    virtual void OnHide() { GetGameObject().SetActive(false); }
};

}  // namespace Tovara
