#pragma once
// Particle effects: the confetti of a won day, and pooled effects handed out
// by template id that go back to the pool after a while.
#include "Managers/GameState.h"
#include "engine/core/Component.h"

namespace Engine {
class ParticleSystem;
}

namespace Tovara {

class OPrefabInfo;

class VfxManager : public Engine::Component {
public:
    Engine::ParticleSystem* confettiFx = nullptr;

    void Initialize();
    void OnStateChanged(GameState state);
    void OnGameEndState(GameResult result);
    // Stops the confetti and its child systems and clears their particles.
    void ResetBehaviour();
    void Play(Engine::ParticleSystem& particle);
    // Lends an effect of template id; it goes back to the pool after
    // repoolAfter seconds of game time. The effect plays by itself when lent.
    OPrefabInfo* GetParticleById(int id, float repoolAfter);
};

}  // namespace Tovara
