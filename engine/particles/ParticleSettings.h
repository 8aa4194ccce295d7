#pragma once
// The small value types a ParticleSystem is authored with.
#include <glm/vec3.hpp>

namespace Engine {

// A value drawn uniformly between min and max for each particle.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

// `count` particles at `time` seconds into each loop of the system, repeated
// `cycles` times, `interval` seconds apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.0f;
};

enum class ParticleShapeKind {
    Point,       // at the emitter, heading up (+Y)
    Sphere,      // in a ball, heading outwards
    Hemisphere,  // in the upper half of a ball, heading outwards
    Cone,        // from a disc, heading up and spreading out by `angle`
    Box,         // in a box, heading up
};

// Positions are in the emitter's local space; +Y is the emitter's up.
struct ParticleShape {
    ParticleShapeKind kind = ParticleShapeKind::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // degrees, for Cone
    glm::vec3 boxSize{1.0f};
    bool fromShell = false;  // Sphere, Hemisphere: on the surface only
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

}  // namespace Engine
