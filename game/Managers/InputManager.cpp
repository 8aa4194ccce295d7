#include "Managers/InputManager.h"

#include <stdexcept>
#include <string>

#include "Gameplay/Player/PlayerController.h"
#include "Gameplay/Player/PlayerStamina.h"
#include "UI/UIs/TutorialUI.h"
#include "Managers/EventManager.h"
#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "Managers/UIManager.h"
#include "Util/CoroutineHelper.h"
#include "Util/Extensions.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace Tovara {

void InputManager::Initialize() {
    inputAllowed = false;
    EventManager::OnGameStateChanged.Subscribe(this, &InputManager::OnStateChanged);
    EventManager::OnTap.Subscribe(this, &InputManager::OnTap);
}

void InputManager::OnStateChanged(GameState state) {
    timer = interval;
    switch (state) {
        case GameState::InGame: {
            // Input comes on half a second after the latest entry into play.
            // Counting entries (instead of toggling) keeps two quick entries,
            // a restart right after play began, from leaving input off.
            const std::uint64_t entry = ++inGameEntries;
            CoroutineHelper::DelayedAction(*this, [this, entry] { EnableAfterEntry(entry); }, kEnableDelay, false);
            break;
        }
        case GameState::Menu:
        case GameState::Fail:
        case GameState::Win:
            inputAllowed = false;
            break;
        default:
            throw std::out_of_range("state: " + std::to_string(static_cast<int>(state)));
    }
}

void InputManager::EnableAfterEntry(std::uint64_t entry) {
    if (entry == inGameEntries && GameManager::Instance->CurrentState() == GameState::InGame) inputAllowed = true;
}

void InputManager::OnTap() {
    tapped = true;
    timer = interval;
}

void InputManager::Update() {
    GetTap();
    CheckTap();
}

void InputManager::GetTap() {
    GameManager& game = *GameManager::Instance;
    if (game.CurrentState() != GameState::InGame) return;
    // Whether a touch began is asked before the interface raycast: either
    // failing ends the step alike, and a frame without a touch (nearly every
    // frame) then needs no raycast.
    if (!GetWorld().GetInput().PointerDown()) return;
    if (Extensions::IsPointerOverUIObject(GetWorld())) return;
    // A press the interface took in this frame is not a throw, even when its
    // release (in the same frame) has already hidden what it pressed.
    if (GetWorld().System<Engine::EventSystem>().PressedOverInterfaceThisFrame()) return;
    if (tapped) return;
    if (!inputAllowed) return;

    Tovara::LevelManager& level = game.LevelManager();
    if (!level.TutorialPlayed()) {
        TutorialUI& tutorial = *game.UIManager().tutorialUI;
        if (tutorial.tutorialActive) return;
        ++tutorial.tapCount;
    }
    PlayerStamina& stamina = *level.CurrentPlayer()->Stamina();
    if (stamina.Current() - stamina.reduceStaminaOnThrow < 0.0f) {
        stamina.Warn();
        return;
    }
    EventManager::OnTap.Raise();
}

void InputManager::CheckTap() {
    if (!tapped) return;
    timer -= GetWorld().GetTime().DeltaTime();
    if (timer <= 0.0f) tapped = false;
}

}  // namespace Tovara
