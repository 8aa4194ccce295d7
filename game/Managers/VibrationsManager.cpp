/*
 * Turns game outcomes and direct requests into haptic presets; single plays and counted bursts
 * alike end in Play, where the player's setting is read.
 */
#include "Managers/VibrationsManager.h"

#include "Managers/EventManager.h"
#include "Managers/GameManager.h"
#include "Managers/PlayerSettings.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace Tovara {

using Engine::HapticPreset;

void VibrationsManager::Initialize() {
    EventManager::OnGameStateChanged.Subscribe(this, &VibrationsManager::OnStateChanged);
}

void VibrationsManager::OnStateChanged(GameState state) {
    if (state == GameState::Fail) Play(HapticPreset::Failure);
    else if (state == GameState::Win) Play(HapticPreset::Success);
}

void VibrationsManager::OnGameEndState(GameResult result) {
    Play(result == GameResult::Win ? HapticPreset::Success : HapticPreset::Failure);
}

void VibrationsManager::Play(HapticPreset preset) {
    if (!GameManager::Instance->PlayerSettings().VibrationsEnabled()) return;
    GetWorld().System<Engine::Services>().Haptics().Play(preset);
}

void VibrationsManager::PlayContinuously(int count) {
    // An unfinished burst is stopped before the new one starts, so two never overlap and the
    // handle refers to the latest.
    GetWorld().GetRoutines().Stop(_continuousRoutine);
    _continuousRoutine = GetWorld().GetRoutines().Start(*this, VibrateContinuouslyByCount(count));
}

Engine::Routine VibrationsManager::VibrateContinuouslyByCount(int count) {
    for (int i = 0; i < count; ++i) {
        // The wait comes before each impact: a count of 3 plays at about 0.03, 0.06 and 0.09 s,
        // and zero or less plays nothing.
        co_await Engine::WaitForSeconds{0.03f};
        Play(HapticPreset::Heavy);
    }
}

}  // namespace Tovara
