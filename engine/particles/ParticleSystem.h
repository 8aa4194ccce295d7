#pragma once
// A particle effect: confetti, puffs, sparks. It emits particles over time
// (rateOverTime) and in bursts during each loop of `duration` seconds, moves
// them under gravity, and lets them die after their lifetime. It plays by
// itself each time its object is activated when playOnAwake is set (from the
// next Update, so settings made right after activation count), and is stopped
// and cleared when deactivated, so a pooled effect starts afresh.
//
// Play, Stop and Clear act on the systems of child objects too unless told
// otherwise. Simulation runs in Update on game time and draws from a random
// stream of its own (see ParticleSeeds), so runs are exactly reproducible.
// All particles live in a buffer of maxParticles made when the system wakes.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Pcg32.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSettings.h"

namespace Engine {

class ParticleSystem : public Component {
public:
    // Main settings.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    FloatRange startRotation{0.0f};    // degrees
    FloatRange angularVelocity{0.0f};  // degrees per second
    // The start colour is drawn between these two, unless startColorChoices
    // has entries, in which case it is one of them.
    glm::vec4 startColorMin{1.0f};
    glm::vec4 startColorMax{1.0f};
    std::vector<glm::vec4> startColorChoices;
    float gravityModifier = 0.0f;  // times 9.81 units/s^2 downwards
    int maxParticles = 1000;
    bool useUnscaledTime = false;

    // Emission and shape.
    float rateOverTime = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;

    // Over each particle's life its size and alpha go linearly from their
    // start values to these fractions of them.
    float sizeAtDeath = 1.0f;
    float alphaAtDeath = 1.0f;

    // With useAutoRandomSeed off, every Play starts from randomSeed and gives
    // the same effect again.
    bool useAutoRandomSeed = true;
    std::uint32_t randomSeed = 0;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    // Advances this system alone by `dt` seconds, as Update does.
    void Simulate(float dt);

    // Playing: emitting, or about to start by playOnAwake.
    bool IsPlaying() const;
    bool IsEmitting() const { return emitting; }
    // Emitting, or particles still out (in child systems too, when asked).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(count); }
    std::span<const Particle> Particles() const { return {particles.data(), count}; }
    float Time() const { return time; }  // seconds into the current loop

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class F>
    void ForEachInChildren(const F& visit) const;
    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    void ClearSelf() { count = 0; }
    bool CanRun() const;
    void EnsureBuffer();
    void AdvanceEmission(float dt);
    void EmitBetween(float from, float to);
    void UpdateParticles(float dt);
    void Spawn();
    void SampleShape(glm::vec3& position, glm::vec3& direction);
    float Draw(const FloatRange& range);
    float Unit();
    glm::vec3 RandomDirection();

    std::vector<Particle> particles;
    std::size_t count = 0;
    Pcg32 rng;
    float time = 0.0f;
    float pendingEmission = 0.0f;  // fraction of a particle carried between frames
    bool emitting = false;
    bool startPending = false;  // activated; playOnAwake is looked at in the next Update
};

}  // namespace Engine
