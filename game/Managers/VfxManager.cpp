#include "Managers/VfxManager.h"

#include "Data/Object/OPrefabInfo.h"
#include "Managers/EventManager.h"
#include "Managers/GameManager.h"
#include "Managers/PoolManager.h"
#include "Util/CoroutineHelper.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSeeds.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderScene.h"

namespace Tovara {

void VfxManager::Initialize() {
    EventManager::OnGameStateChanged.Subscribe(this, &VfxManager::OnStateChanged);
    // What the effects register with exists before play, so that the first
    // effect shown in a day does not make it mid-frame.
    GetWorld().System<Engine::ParticleSeeds>();
    GetWorld().System<Engine::RenderScene>();
}

void VfxManager::OnStateChanged(GameState state) {
    switch (state) {
        case GameState::Menu:
        case GameState::InGame: ResetBehaviour(); break;
        case GameState::Win:
            if (confettiFx) Play(*confettiFx);
            break;
        case GameState::Fail: break;
    }
}

void VfxManager::OnGameEndState(GameResult result) {
    if (result == GameResult::Win && confettiFx) Play(*confettiFx);
}

void VfxManager::ResetBehaviour() {
    if (confettiFx) confettiFx->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
}

void VfxManager::Play(Engine::ParticleSystem& particle) { particle.Play(true); }

OPrefabInfo* VfxManager::GetParticleById(int id, float repoolAfter) {
    OPrefabInfo* effect = GameManager::Instance->PoolManager().GetFromPool(id);
    // The wait is hosted by the effect itself: when a level clear returns the
    // effect first, the wait ends with it and cannot return a later lending.
    CoroutineHelper::DelayedAction(
        *effect, [effect] { GameManager::Instance->PoolManager().RePoolObject(effect); }, repoolAfter, false);
    return effect;
}

}  // namespace Tovara
