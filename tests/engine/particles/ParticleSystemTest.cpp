/*
 * Checks particle systems by stepping a World at 60 frames a second and reading back counts,
 * states and single particles. Where totals are counted, particles get a lifetime of 100 s, so
 * that the count equals all that was emitted. The seed tests compare snapshots from two worlds, or
 * from two plays in one world. Parent and child systems are built by nesting objects, and the flag
 * passed to Stop or Clear decides whether the call goes down that tree.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"

namespace {

using Engine::ParticleShapeKind;
using Engine::ParticleStopBehavior;
using Engine::ParticleSystem;

constexpr float kFrame = 1.0f / 60.0f;

void RunFor(Engine::World& world, float seconds) {
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

// A lively effect with every random range in use.
ParticleSystem& MakeConfetti(Engine::World& world, Engine::Transform* parent = nullptr) {
    auto& object = world.CreateObject("Confetti", parent);
    object.GetTransform().SetLocalPosition({1, 2, 3});
    auto& fx = object.AddComponent<ParticleSystem>();
    fx.shape.kind = ParticleShapeKind::Sphere;
    fx.shape.radius = 0.5f;
    fx.startLifetime = {1.0f, 3.0f};
    fx.startSpeed = {2.0f, 6.0f};
    fx.startSize = {0.1f, 0.3f};
    fx.startRotation = {0.0f, 360.0f};
    fx.angularVelocity = {-90.0f, 90.0f};
    fx.startColorChoices = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    fx.gravityModifier = 0.5f;
    fx.rateOverTime = 40.0f;
    // Time, particle count, number of repeats and the gap between them: 25 at the start, once.
    fx.bursts = {{0.0f, 25, 1, 0.0f}};
    return fx;
}

// A copy, so it stays as it was when the system is stepped on or cleared.
std::vector<Engine::Particle> Snapshot(const ParticleSystem& fx) { return {fx.Particles().begin(), fx.Particles().end()}; }

// Compares floats exactly and in order, since equal seeds must give identical results, not just
// similar ones.
bool Same(const std::vector<Engine::Particle>& a, const std::vector<Engine::Particle>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].position != b[i].position || a[i].velocity != b[i].velocity || a[i].color != b[i].color ||
            a[i].size != b[i].size || a[i].rotation != b[i].rotation)
            return false;
    return true;
}

TEST(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    Engine::World first(7), second(7), other(8);
    auto& a = MakeConfetti(first);
    auto& b = MakeConfetti(second);
    auto& c = MakeConfetti(other);
    RunFor(first, 1.5f);
    RunFor(second, 1.5f);
    RunFor(other, 1.5f);
    ASSERT_GT(a.ParticleCount(), 25);
    EXPECT_TRUE(Same(Snapshot(a), Snapshot(b)));
    EXPECT_FALSE(Same(Snapshot(a), Snapshot(c)));

    // The game's own random draws do not depend on the effects in the scene.
    Engine::World plain(7);
    // By now first has run a whole effect and plain has drawn nothing, so equal draws mean that
    // the particles did not advance this generator.
    EXPECT_EQ(first.GetRandom().Range(0, 1 << 30), plain.GetRandom().Range(0, 1 << 30));
}

TEST(ParticleSystemTest, FixedSeedReplaysTheSameEffect) {
    Engine::World world;
    auto& fx = MakeConfetti(world);
    fx.useAutoRandomSeed = false;
    fx.randomSeed = 1234;
    // The seed was set after the component was added, so the system is cleared and played again to
    // start from it. The second play comes later in the world's time, which must not matter.
    fx.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    fx.Play();
    RunFor(world, 0.5f);
    const auto firstPlay = Snapshot(fx);
    fx.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    fx.Play();
    RunFor(world, 0.5f);
    EXPECT_TRUE(Same(firstPlay, Snapshot(fx)));
}

TEST(ParticleSystemTest, BurstsEmitTheirCountsOnTime) {
    Engine::World world;
    auto& fx = world.CreateObject("fx").AddComponent<ParticleSystem>();
    fx.rateOverTime = 0.0f;
    fx.startLifetime = 100.0f;
    fx.duration = 1.0f;
    fx.bursts = {{0.0f, 30, 1, 0.0f}, {0.5f, 10, 3, 0.1f}};
    struct Check {
        float until;
        int count;
    };
    float elapsed = 0.0f;
    // The second burst brings 10 each at 0.5, 0.6 and 0.7 s: 40 at 0.55 s and 60 at 0.75 s. At 1 s
    // the loop starts again and the first burst adds 30, which makes 90.
    for (const Check c : {Check{kFrame, 30}, Check{0.45f, 30}, Check{0.55f, 40}, Check{0.75f, 60}, Check{0.95f, 60},
                          Check{1.05f, 90}}) {
        RunFor(world, c.until - elapsed);
        elapsed = c.until;
        EXPECT_EQ(fx.ParticleCount(), c.count) << "at " << c.until << " s";
    }
}

TEST(ParticleSystemTest, RateOverTimeEmitsEvenlyAndStopsAtTheCap) {
    Engine::World world;
    auto& fx = world.CreateObject("fx").AddComponent<ParticleSystem>();
    fx.rateOverTime = 30.0f;
    fx.startLifetime = 100.0f;
    RunFor(world, 1.0f);
    EXPECT_NEAR(fx.ParticleCount(), 30, 1);
    fx.maxParticles = 40;
    fx.Stop();
    fx.Play();  // the buffer is resized on play
    // About 30 are still alive from before the stop, so of the 60 now due only about 10 fit.
    RunFor(world, 2.0f);
    EXPECT_EQ(fx.ParticleCount(), 40);
    fx.Emit(10);
    EXPECT_EQ(fx.ParticleCount(), 40);
}

TEST(ParticleSystemTest, StopAndClearReachChildSystems) {
    Engine::World world;
    auto& parent = MakeConfetti(world);
    auto& child = MakeConfetti(world, &parent.GetTransform());
    auto& grandchild = MakeConfetti(world, &child.GetTransform());
    RunFor(world, 0.5f);
    for (auto* fx : {&parent, &child, &grandchild}) EXPECT_GT(fx->ParticleCount(), 0);

    parent.Stop(false);
    EXPECT_FALSE(parent.IsEmitting());
    EXPECT_TRUE(child.IsEmitting());
    EXPECT_GT(parent.ParticleCount(), 0);  // stopping lets the particles out live on

    parent.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    for (auto* fx : {&parent, &child, &grandchild}) {
        EXPECT_FALSE(fx->IsEmitting());
        EXPECT_EQ(fx->ParticleCount(), 0);
    }
    EXPECT_FALSE(parent.IsAlive());
    RunFor(world, 0.5f);
    EXPECT_EQ(grandchild.ParticleCount(), 0);

    parent.Play();
    RunFor(world, 0.2f);
    for (auto* fx : {&parent, &child, &grandchild}) EXPECT_TRUE(fx->IsPlaying());
    parent.Clear(false);
    EXPECT_EQ(parent.ParticleCount(), 0);
    EXPECT_GT(grandchild.ParticleCount(), 0);
    parent.Clear();
    EXPECT_EQ(grandchild.ParticleCount(), 0);
}

TEST(ParticleSystemTest, NonLoopingSystemDiesAfterDurationAndLifetime) {
    Engine::World world;
    auto& fx = world.CreateObject("puff").AddComponent<ParticleSystem>();
    fx.looping = false;
    fx.duration = 1.0f;
    fx.startLifetime = 0.5f;
    fx.rateOverTime = 20.0f;
    RunFor(world, 0.9f);
    EXPECT_TRUE(fx.IsEmitting());
    // At 1.1 s the duration of 1 s is over, but particles from the last 0.5 s still live. They run
    // out by about 1.5 s, before the final check at 1.6 s.
    RunFor(world, 0.2f);
    EXPECT_FALSE(fx.IsEmitting());
    EXPECT_TRUE(fx.IsAlive());
    const int left = fx.ParticleCount();
    EXPECT_GT(left, 0);
    RunFor(world, 0.2f);
    EXPECT_LT(fx.ParticleCount(), left);
    RunFor(world, 0.3f);
    EXPECT_FALSE(fx.IsAlive());
    EXPECT_EQ(fx.ParticleCount(), 0);
}

TEST(ParticleSystemTest, LoopingSystemStartsEachLoopAgain) {
    Engine::World world;
    auto& fx = world.CreateObject("fx").AddComponent<ParticleSystem>();
    fx.duration = 1.0f;
    fx.rateOverTime = 0.0f;
    fx.startLifetime = 100.0f;
    fx.bursts = {{0.0f, 5, 1, 0.0f}};
    RunFor(world, 2.5f);
    // Bursts at 0, 1 and 2 s make 3 * 5 = 15; Time counts within the loop, so 2.5 s reads as 0.5.
    EXPECT_EQ(fx.ParticleCount(), 15);
    EXPECT_NEAR(fx.Time(), 0.5f, 1e-3f);
}

TEST(ParticleSystemTest, InactiveObjectDoesNotSimulate) {
    Engine::World world;
    auto& holder = world.CreateObject("pool");
    holder.SetActive(false);
    auto& fx = MakeConfetti(world, &holder.GetTransform());
    fx.Play();
    fx.Emit(10);
    RunFor(world, 1.0f);
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_EQ(fx.ParticleCount(), 0);

    holder.SetActive(true);  // plays on activation
    EXPECT_TRUE(fx.IsPlaying());
    RunFor(world, 0.5f);
    EXPECT_GT(fx.ParticleCount(), 0);
    const auto before = Snapshot(fx);

    holder.SetActive(false);  // a pooled effect comes back fresh
    EXPECT_EQ(fx.ParticleCount(), 0);
    EXPECT_FALSE(fx.IsPlaying());
    fx.playOnAwake = false;
    holder.SetActive(true);
    RunFor(world, 0.5f);
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_EQ(fx.ParticleCount(), 0);
    EXPECT_FALSE(before.empty());
}

TEST(ParticleSystemTest, ParticlesFallAndChangeOverTheirLife) {
    Engine::World world;
    auto& fx = world.CreateObject("drop").AddComponent<ParticleSystem>();
    fx.playOnAwake = false;
    fx.shape.kind = ParticleShapeKind::Point;
    fx.startSpeed = 0.0f;
    fx.startLifetime = 2.0f;
    fx.startSize = 0.4f;
    fx.sizeAtDeath = 0.0f;
    fx.alphaAtDeath = 0.5f;
    fx.angularVelocity = 90.0f;
    fx.gravityModifier = 1.0f;
    // Works without Play: the single particle is moved and aged although the system does not emit.
    fx.Emit(1);
    RunFor(world, 1.0f);
    ASSERT_EQ(fx.ParticleCount(), 1);
    const auto& p = fx.Particles()[0];
    // After 1 s of 2 the particle is halfway: size has gone from 0.4 to 0.2 and alpha from 1 to
    // 0.75. The fall is 0.5 * 9.81 = 4.9, and the wide tolerance leaves room for the error of
    // stepping in frames, about 0.08.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.1f);
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(p.size, 0.2f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.75f, 1e-3f);
    EXPECT_NEAR(p.rotation, 90.0f, 1e-2f);
    RunFor(world, 1.1f);
    EXPECT_EQ(fx.ParticleCount(), 0);
}

TEST(ParticleSystemTest, ShapesPlaceAndAimParticles) {
    Engine::World world;
    auto& object = world.CreateObject("emitter");
    object.GetTransform().SetLocalPosition({5, 0, 0});
    object.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));  // up is -X
    auto& fx = object.AddComponent<ParticleSystem>();
    fx.playOnAwake = false;
    fx.startSpeed = 1.0f;

    fx.shape.kind = ParticleShapeKind::Sphere;
    fx.shape.radius = 2.0f;
    // No Step follows before the particles are read, so these are the positions and velocities
    // they are born with.
    fx.Emit(200);
    for (const auto& p : fx.Particles()) {
        const glm::vec3 offset = p.position - glm::vec3(5, 0, 0);
        EXPECT_LE(glm::length(offset), 2.0f + 1e-4f);
        // Speed is 1, so the dot product below is the cosine between offset and velocity, close to
        // 1 when a particle flies straight outwards. Near the centre the offset has no usable
        // direction, hence the check.
        if (glm::length(offset) > 1e-3f) {
            EXPECT_GT(glm::dot(glm::normalize(offset), p.velocity), 0.999f);
        }
    }

    fx.Clear();
    fx.shape.kind = ParticleShapeKind::Cone;
    fx.shape.radius = 0.0f;
    fx.shape.angle = 10.0f;
    fx.Emit(200);
    // The cone opens along the object's up axis, here -X, so the negated x of a unit velocity is
    // the cosine of its angle from the axis.
    for (const auto& p : fx.Particles()) EXPECT_GT(-p.velocity.x, std::cos(glm::radians(10.0f)) - 1e-4f);

    fx.Clear();
    fx.shape.kind = ParticleShapeKind::Box;
    fx.shape.boxSize = {2, 4, 6};
    fx.Emit(200);
    glm::vec3 low(1e9f), high(-1e9f);
    for (const auto& p : fx.Particles()) {
        // Taken back into the object's own space, because the box is turned with it; there it
        // spans half its size to each side, so x ends at 1 and z at 3.
        const glm::vec3 local = object.GetTransform().InverseTransformPoint(p.position);
        low = glm::min(low, local);
        high = glm::max(high, local);
    }
    EXPECT_GE(low.x, -1.0f - 1e-4f);
    EXPECT_LE(high.z, 3.0f + 1e-4f);
    EXPECT_GT(high.z - low.z, 5.0f);  // spread over the box
}

}  // namespace
