#pragma once
// Haptic feedback: every vibration of the game goes through Play, which plays
// a preset only while the player has vibrations switched on.
#include "Managers/GameState.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/services/HapticPreset.h"

namespace Tovara {

class VibrationsManager : public Engine::Component {
public:
    void Initialize();
    void OnStateChanged(GameState state);
    void OnGameEndState(GameResult result);
    void Play(Engine::HapticPreset preset);
    // Heavy impacts, count of them, 0.03 s apart; a new call cancels the rest.
    void PlayContinuously(int count);

private:
    Engine::Routine VibrateContinuouslyByCount(int count);

    Engine::RoutineHandle _continuousRoutine;
};

}  // namespace Tovara
