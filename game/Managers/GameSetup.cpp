/*
 * Assembles one scene object in three steps: it is created and switched off, filled with managers
 * and child audio sources, and switched on at the end. Whatever must be in place when the managers
 * wake, such as the two options and the audio source pointers, is therefore set between the two
 * SetActive calls. The caller gets the game manager back by reference.
 */
#include "Managers/GameSetup.h"

#include "Managers/AudioManager.h"
#include "Managers/CameraManager.h"
#include "Managers/CustomerManager.h"
#include "Managers/DataManager.h"
#include "Managers/EconomyManager.h"
#include "Managers/EventManager.h"
#include "Managers/GameManager.h"
#include "Managers/InputManager.h"
#include "Managers/LevelManager.h"
#include "Managers/PlayerSettings.h"
#include "Managers/PoolManager.h"
#include "Managers/UIManager.h"
#include "Managers/UpgradeManager.h"
#include "Managers/VfxManager.h"
#include "Managers/VibrationsManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace Tovara {

namespace {
// The music source loops; a few effect sources let effects overlap.
void AddAudioSources(Engine::World& world, Engine::GameObject& parent, AudioManager& audio) {
    constexpr int kEffectSources = 6;
    auto& music = world.CreateObject("Music", &parent.GetTransform()).AddComponent<Engine::AudioSource>();
    // Cleared before CreateManagers activates the parent, so that activation does not start the
    // music by itself.
    music.playOnAwake = false;
    music.SetLoop(true);
    // The audio manager only points at these sources; they live on the child objects made here.
    audio.musicSource = &music;
    for (int i = 0; i < kEffectSources; ++i) {
        auto& sfx = world.CreateObject("Sfx", &parent.GetTransform()).AddComponent<Engine::AudioSource>();
        sfx.playOnAwake = false;
        audio.sfxSources.push_back(&sfx);
    }
}
}  // namespace

GameManager& GameSetup::CreateManagers(Engine::World& world, const Options& options) {
    Engine::GameObject& object = world.CreateObject("GameManager");
    object.SetActive(false);
    auto& game = object.AddComponent<GameManager>();
    game.logStateChanges = options.logStateChanges;
    game.adsIntegrated = options.adsIntegrated;
    // Its two events are static and reached through the class, so GameManager keeps no pointer to
    // this component.
    object.AddComponent<EventManager>();
    object.AddComponent<UIManager>();
    object.AddComponent<Tovara::LevelManager>();
    object.AddComponent<PoolManager>();
    object.AddComponent<VibrationsManager>();
    auto& audio = object.AddComponent<AudioManager>();
    object.AddComponent<PlayerSettings>();
    object.AddComponent<EconomyManager>();
    object.AddComponent<DataManager>();
    object.AddComponent<VfxManager>();
    object.AddComponent<CameraManager>();
    object.AddComponent<InputManager>();
    object.AddComponent<UpgradeManager>();
    object.AddComponent<CustomerManager>();
    AddAudioSources(world, object, audio);
    object.SetActive(true);
    return game;
}

}  // namespace Tovara
