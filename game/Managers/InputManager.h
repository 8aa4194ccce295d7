#pragma once
// Decides once per frame whether a tap happened that the game should act on,
// and if so raises EventManager::OnTap. Taps on user-interface elements go to
// those elements only; a short lockout follows each accepted tap; input is off
// outside play and for the first half second of play; the first-run tutorial
// and the stamina check may refuse a tap.
#include <cstdint>

#include "Managers/GameState.h"
#include "engine/core/Component.h"

namespace Tovara {

class InputManager : public Engine::Component {
public:
    static constexpr float kEnableDelay = 0.5f;  // seconds after entering play

    bool Tapped() const { return tapped; }
    bool InputAllowed() const { return inputAllowed; }

    float timer = 0.0f;      // remaining lockout; counts down only while Tapped
    float interval = 0.4f;   // length of the lockout

    void Initialize();
    void OnStateChanged(GameState state);
    void OnTap();
    void ToggleInput() { inputAllowed = !inputAllowed; }
    void SetTap(bool isTapped) { tapped = isTapped; }

    void GetTap();
    void CheckTap();

protected:
    void Update() override;

private:
    void EnableAfterEntry(std::uint64_t entry);

    bool tapped = false;
    bool inputAllowed = false;
    // Counts entries into play, so that only the latest one turns input on.
    std::uint64_t inGameEntries = 0;
};

}  // namespace Tovara
