#pragma once
// How Rigidbody::AddForce and AddTorque interpret their vector.
namespace Engine {

enum class ForceMode {
    Force,           // newtons, applied over the next fixed step, divided by the mass
    Acceleration,    // metres per second squared, applied over the next fixed step, mass ignored
    Impulse,         // newton seconds, applied at once at the next fixed step, divided by the mass
    VelocityChange,  // metres per second, added at the next fixed step, mass ignored
};

}  // namespace Engine
