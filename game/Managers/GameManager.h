#pragma once
// The spine of the game: the one component through which everything reaches
// the managers, the fixed start-up sequence, and the current game state.
// It and all thirteen managers sit on one scene object.
#include "Managers/GameState.h"
#include "engine/core/Component.h"

namespace Tovara {

class UIManager;
class LevelManager;
class PoolManager;
class VibrationsManager;
class AudioManager;
class PlayerSettings;
class EconomyManager;
class DataManager;
class VfxManager;
class CameraManager;
class InputManager;
class UpgradeManager;
class CustomerManager;

class GameManager : public Engine::Component {
public:
    static constexpr int kTweenCapacity = 1000;
    static constexpr int kSequenceCapacity = 1000;

    // Set at creation; cleared only when a new World is made.
    static GameManager* Instance;

    // Chooses the win and fail screens' button set: the advertisement set when
    // true, the plain set when false.
    bool adsIntegrated = false;
    // Writes every state change to the log.
    bool logStateChanges = false;

    GameState CurrentState() const { return currentState; }
    GameState PreviousState() const { return previousState; }
    void SetPreviousState(GameState state) { previousState = state; }

    Tovara::UIManager& UIManager() const { return *uiManager; }
    Tovara::LevelManager& LevelManager() const { return *levelManager; }
    Tovara::PoolManager& PoolManager() const { return *poolManager; }
    Tovara::VibrationsManager& VibrationsManager() const { return *vibrationsManager; }
    Tovara::AudioManager& AudioManager() const { return *audioManager; }
    Tovara::PlayerSettings& PlayerSettings() const { return *playerSettings; }
    Tovara::EconomyManager& EconomyManager() const { return *economyManager; }
    Tovara::DataManager& DataManager() const { return *dataManager; }
    Tovara::VfxManager& VfxManager() const { return *vfxManager; }
    Tovara::CameraManager& CameraManager() const { return *cameraManager; }
    Tovara::InputManager& InputManager() const { return *inputManager; }
    Tovara::UpgradeManager& UpgradeManager() const { return *upgradeManager; }
    Tovara::CustomerManager& CustomerManager() const { return *customerManager; }

    // The game manager's own state handler, always the first subscriber.
    void OnStateChanged(GameState state);

protected:
    void Awake() override;
    void Start() override;

private:
    void FindManagers();
    void Initialize();

    GameState currentState = GameState::Menu;
    GameState previousState = GameState::Menu;

    Tovara::UIManager* uiManager = nullptr;
    Tovara::LevelManager* levelManager = nullptr;
    Tovara::PoolManager* poolManager = nullptr;
    Tovara::VibrationsManager* vibrationsManager = nullptr;
    Tovara::AudioManager* audioManager = nullptr;
    Tovara::PlayerSettings* playerSettings = nullptr;
    Tovara::EconomyManager* economyManager = nullptr;
    Tovara::DataManager* dataManager = nullptr;
    Tovara::VfxManager* vfxManager = nullptr;
    Tovara::CameraManager* cameraManager = nullptr;
    Tovara::InputManager* inputManager = nullptr;
    Tovara::UpgradeManager* upgradeManager = nullptr;
    Tovara::CustomerManager* customerManager = nullptr;
};

}  // namespace Tovara
