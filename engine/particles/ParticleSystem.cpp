/*
 * Runs an effect on a buffer sized by maxParticles, of which the first `count` entries are alive.
 * Update settles a pending automatic start, then Simulate ages and moves the live particles before
 * AdvanceEmission carries the elapsed time through the loop and turns it into calls of Emit, which
 * append at the end of the live range. Play, Stop and Clear handle this system first and then walk
 * down the transform tree. Random values all come from the one stream `rng`, so the order of draws
 * is part of the result.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/World.h"
#include "engine/particles/ParticleSeeds.h"
#include "engine/render/RenderScene.h"

namespace Engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.28318530718f;

// Goes depth first and leaves out `parent` itself. Inactive objects are visited too; PlaySelf
// turns those away through CanRun.
template <class F>
void VisitSystemsBelow(const Transform& parent, const F& visit) {
    for (const Transform* child : parent.Children()) {
        for (const auto& component : child->GetGameObject().Components())
            if (auto* system = dynamic_cast<ParticleSystem*>(component.get())) visit(*system);
        VisitSystemsBelow(*child, visit);
    }
}

}  // namespace

template <class F>
void ParticleSystem::ForEachInChildren(const F& visit) const {
    VisitSystemsBelow(GetTransform(), visit);
}

void ParticleSystem::Awake() {
    ParticleSeeds& seeds = GetWorld().System<ParticleSeeds>();
    // With useAutoRandomSeed on, this is the one seeding: a later Play carries on in the stream
    // and gives a different effect.
    rng.Seed(seeds.WorldSeed(), seeds.NextStream());
    EnsureBuffer();
}

void ParticleSystem::EnsureBuffer() {
    const auto size = static_cast<std::size_t>(std::max(maxParticles, 0));
    if (particles.size() != size) {
        particles.resize(size);
        // Keeps `count` within the buffer when it shrinks, which cuts off the live particles at
        // the end. A changed maxParticles takes effect at the next Play that really starts.
        count = std::min(count, size);
    }
}

void ParticleSystem::OnEnable() {
    // Decided at the first update, so that settings made right after
    // activation (by the code that placed the effect) still count.
    startPending = true;
    RenderScene::Add(GetWorld().System<RenderScene>().particleSystems, *this);
}

void ParticleSystem::OnDisable() {
    RenderScene::Remove(GetWorld().System<RenderScene>().particleSystems, *this);
    startPending = false;
    StopSelf(ParticleStopBehavior::StopEmittingAndClear);
}

bool ParticleSystem::CanRun() const { return GetGameObject().ActiveInHierarchy() && Enabled(); }

void ParticleSystem::Play(bool withChildren) {
    PlaySelf();
    if (withChildren) ForEachInChildren([](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    StopSelf(behavior);
    if (withChildren) ForEachInChildren([behavior](ParticleSystem& s) { s.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    ClearSelf();
    if (withChildren) ForEachInChildren([](ParticleSystem& s) { s.ClearSelf(); });
}

bool ParticleSystem::IsPlaying() const { return emitting || (startPending && playOnAwake); }

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (IsPlaying() || count > 0) return true;
    if (!withChildren) return false;
    bool alive = false;
    ForEachInChildren([&alive](const ParticleSystem& s) { alive = alive || s.IsPlaying() || s.count > 0; });
    return alive;
}

void ParticleSystem::PlaySelf() {
    // An inactive system has nothing to show; playing it again while it
    // plays changes nothing.
    if (!CanRun()) return;
    // An explicit Play uses up the automatic start, so the next Update no longer looks at
    // playOnAwake.
    startPending = false;
    if (emitting) return;
    EnsureBuffer();
    if (!useAutoRandomSeed) rng.Seed(randomSeed, 0);
    time = 0.0f;
    pendingEmission = 0.0f;
    emitting = true;
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    // A Stop between activation and the first Update also cancels the automatic start.
    startPending = false;
    emitting = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) ClearSelf();
}

void ParticleSystem::Update() {
    if (startPending) {
        startPending = false;
        if (playOnAwake) PlaySelf();
    }
    const GameTime& clock = GetWorld().GetTime();
    Simulate(useUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Particles out already move first; those emitted now start at the emitter.
    UpdateParticles(dt);
    if (emitting) AdvanceEmission(dt);
}

void ParticleSystem::AdvanceEmission(float dt) {
    // With looping on, a duration of zero would take nothing off `to` below, and the loop would
    // never end.
    if (duration <= 0.0f) {
        emitting = false;
        return;
    }
    float from = time;
    float to = time + dt;
    // One step may cross the loop's end, even several times. With duration 5, time 4.9 and dt 0.3,
    // `to` is 5.2: it emits for 4.9 to 5, then for 0 to 0.2, and time becomes 0.2.
    for (;;) {
        EmitBetween(from, std::min(to, duration));
        if (to < duration) {
            time = to;
            return;
        }
        if (!looping) {
            time = duration;
            emitting = false;
            return;
        }
        to -= duration;  // on into the next loop
        from = 0.0f;
    }
}

void ParticleSystem::EmitBetween(float from, float to) {
    // The fraction is carried over so that low rates still emit at short steps: 10 per second over
    // 0.25 s gives 2.5, so 2 go out now and 0.5 waits.
    pendingEmission += rateOverTime * (to - from);
    const int fromRate = static_cast<int>(pendingEmission);
    pendingEmission -= static_cast<float>(fromRate);
    Emit(fromRate);
    for (const ParticleBurst& burst : bursts) {
        for (int cycle = 0; cycle < std::max(burst.cycles, 1); ++cycle) {
            const float at = burst.time + static_cast<float>(cycle) * burst.interval;
            // The interval is half open, so a burst on the border of two steps fires once. `to`
            // never passes duration, so cycles that fall at or after it are dropped rather than
            // moved into the next loop.
            if (at >= from && at < to) Emit(burst.count);
        }
    }
}

void ParticleSystem::Emit(int n) {
    if (!CanRun()) return;
    // When the buffer is full the remaining particles are lost, not postponed.
    for (int i = 0; i < n && count < particles.size(); ++i) Spawn();
}

void ParticleSystem::Spawn() {
    glm::vec3 localPosition, localDirection;
    SampleShape(localPosition, localDirection);
    const Transform& transform = GetTransform();

    // The caller has to make sure that count is below the buffer's size.
    Particle& p = particles[count++];
    // Position and velocity are put into world space at birth, so particles already out do not
    // follow a moving emitter.
    p.position = transform.TransformPoint(localPosition);
    p.velocity = glm::normalize(transform.Rotation() * localDirection) * Draw(startSpeed);
    // The floor keeps age / lifetime in UpdateParticles from dividing by zero.
    p.lifetime = std::max(Draw(startLifetime), 1e-4f);
    p.age = 0.0f;
    p.startSize = Draw(startSize);
    p.size = p.startSize;
    p.rotation = Draw(startRotation);
    p.angularVelocity = Draw(angularVelocity);
    if (!startColorChoices.empty()) {
        p.startColor = startColorChoices[rng.Below(static_cast<std::uint32_t>(startColorChoices.size()))];
    } else {
        // One draw serves all four channels, so the colour lies on the line between the two ends.
        p.startColor = startColorMin + (startColorMax - startColorMin) * Unit();
    }
    p.color = p.startColor;
}

void ParticleSystem::UpdateParticles(float dt) {
    const glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    std::size_t i = 0;
    while (i < count) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // `i` stays put, because the particle moved here from the end has not been aged in
            // this step yet.
            p = particles[--count];  // the last one takes its place
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        const float life = p.age / p.lifetime;
        // With startSize 2 and sizeAtDeath 0.5, a particle halfway through its life has size 2 *
        // (1 - 0.25) = 1.5.
        p.size = p.startSize * (1.0f + (sizeAtDeath - 1.0f) * life);
        // Starting again from startColor keeps the fade from compounding from step to step.
        p.color = p.startColor;
        p.color.a *= 1.0f + (alphaAtDeath - 1.0f) * life;
        ++i;
    }
}

void ParticleSystem::SampleShape(glm::vec3& position, glm::vec3& direction) {
    switch (shape.kind) {
        case ParticleShapeKind::Point:
            position = glm::vec3(0.0f);
            direction = glm::vec3(0, 1, 0);
            return;
        case ParticleShapeKind::Sphere:
        case ParticleShapeKind::Hemisphere: {
            direction = RandomDirection();
            if (shape.kind == ParticleShapeKind::Hemisphere) direction.y = std::abs(direction.y);
            // The cube root spreads particles evenly through the volume: half the radius encloses
            // an eighth of the ball, and a draw of 0.125 gives depth 0.5.
            const float depth = shape.fromShell ? 1.0f : std::cbrt(Unit());
            position = direction * (shape.radius * depth);
            return;
        }
        case ParticleShapeKind::Cone: {
            // From a point of the base disc, tilted outwards the more the
            // further it is from the centre; a point cone spreads at random.
            const float azimuth = kTwoPi * Unit();
            // The square root does the same for the disc's area: a draw of 0.25 gives half the
            // radius and, at angle 25, a tilt of 12.5 degrees.
            const float along = std::sqrt(Unit());
            const float tilt = glm::radians(shape.angle) * along;
            position = glm::vec3(std::cos(azimuth), 0.0f, std::sin(azimuth)) * (shape.radius * along);
            direction = glm::vec3(std::sin(tilt) * std::cos(azimuth), std::cos(tilt), std::sin(tilt) * std::sin(azimuth));
            return;
        }
        case ParticleShapeKind::Box: {
            // One draw per statement: the order of draws must not depend on the compiler.
            const float x = Unit();
            const float y = Unit();
            const float z = Unit();
            position = (glm::vec3(x, y, z) - 0.5f) * shape.boxSize;
            direction = glm::vec3(0, 1, 0);
            return;
        }
    }
}

float ParticleSystem::Unit() { return static_cast<float>(rng.UnitExclusive()); }

// Takes one number from the stream even when min equals max, so widening a fixed value does not
// shift the draws after it.
float ParticleSystem::Draw(const FloatRange& range) { return range.min + (range.max - range.min) * Unit(); }

glm::vec3 ParticleSystem::RandomDirection() {
    // Uniform on the sphere: height uniform in [-1, 1], azimuth uniform.
    const float y = 2.0f * Unit() - 1.0f;
    const float azimuth = kTwoPi * Unit();
    const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {ring * std::cos(azimuth), y, ring * std::sin(azimuth)};
}

}  // namespace Engine
