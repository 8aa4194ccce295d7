/*
 * Connects the managers and starts the game. Awake subscribes the state handler and looks up the
 * sibling managers; Start applies the global settings, then initializes nine of the managers in a
 * fixed order and raises the first Menu state. After that, control arrives only through the state
 * event, whose handler keeps the current and previous state.
 */
#include "Managers/GameManager.h"

#include <stdexcept>
#include <string>

#include "Managers/AudioManager.h"
#include "Managers/CameraManager.h"
#include "Managers/CustomerManager.h"
#include "Managers/DataManager.h"
#include "Managers/EconomyManager.h"
#include "Managers/EventManager.h"
#include "Managers/InputManager.h"
#include "Managers/LevelManager.h"
#include "Managers/PlayerSettings.h"
#include "Managers/PoolManager.h"
#include "Managers/UIManager.h"
#include "Managers/UpgradeManager.h"
#include "Managers/VfxManager.h"
#include "Managers/VibrationsManager.h"
#include "Util/Constants.h"
#include "Util/JsonDefaults.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace Tovara {

GameManager* GameManager::Instance = nullptr;

namespace {
const Engine::StaticReset resetInstance([] { GameManager::Instance = nullptr; });

// Throws when a sibling is missing, so start-up stops here and the accessors, which return
// references, never dereference a null pointer.
template <class T>
T* Require(const Engine::Component& owner) {
    T* found = owner.GetComponent<T>();
    if (!found) throw std::logic_error(Constants::Messages::MissingManager);
    return found;
}
}  // namespace

void GameManager::Awake() {
    Instance = this;
    // Subscribing before any manager is initialized makes this handler run first, so later
    // handlers already read the new state from CurrentState().
    EventManager::OnGameStateChanged.Subscribe(this, &GameManager::OnStateChanged);
    GetWorld().System<Engine::TweenManager>().SetCapacity(kTweenCapacity, kSequenceCapacity);
    FindManagers();
}

void GameManager::FindManagers() {
    customerManager = Require<Tovara::CustomerManager>(*this);
    upgradeManager = Require<Tovara::UpgradeManager>(*this);
    inputManager = Require<Tovara::InputManager>(*this);
    uiManager = Require<Tovara::UIManager>(*this);
    levelManager = Require<Tovara::LevelManager>(*this);
    poolManager = Require<Tovara::PoolManager>(*this);
    vibrationsManager = Require<Tovara::VibrationsManager>(*this);
    audioManager = Require<Tovara::AudioManager>(*this);
    playerSettings = Require<Tovara::PlayerSettings>(*this);
    economyManager = Require<Tovara::EconomyManager>(*this);
    dataManager = Require<Tovara::DataManager>(*this);
    vfxManager = Require<Tovara::VfxManager>(*this);
    cameraManager = Require<Tovara::CameraManager>(*this);
}

void GameManager::Start() {
    GetWorld().GetApplication().targetFrameRate = 60;
    JsonDefaults::Install(JsonDefaults::Settings{.indent = 4, .ignoreReferenceLoops = true});
    GetWorld().GetInput().multiTouchEnabled = false;
    Initialize();
}

void GameManager::Initialize() {
    economyManager->Initialize();
    playerSettings->Initialize();
    vibrationsManager->Initialize();
    audioManager->Initialize();
    poolManager->Initialize();
    levelManager->Initialize();
    vfxManager->Initialize();
    inputManager->Initialize();
    uiManager->Initialize();
    // Raised last because LevelManager and InputManager subscribe in their Initialize; the first
    // day's build runs inside this call.
    EventManager::OnGameStateChanged.Raise(GameState::Menu);
}

void GameManager::OnStateChanged(GameState state) {
    // The old state must be saved before it is overwritten: going from InGame to Win leaves InGame
    // as the previous state.
    previousState = currentState;
    currentState = state;
    if (logStateChanges)
        GetWorld().GetLog().Write(std::string(Constants::Messages::OnStateChangedMessage) + ToString(state));
}

}  // namespace Tovara
