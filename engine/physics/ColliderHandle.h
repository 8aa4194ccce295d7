#pragma once
// A weak reference to a collider: Get() gives the collider while it exists
// (enabled or not) and null once it has been destroyed, so that code keeping a
// collider between frames never touches a destroyed one.
#include <cstdint>

namespace Engine {

class Collider;
class PhysicsWorld;

class ColliderHandle {
public:
    ColliderHandle() = default;
    explicit ColliderHandle(Collider* collider);

    Collider* Get() const;
    explicit operator bool() const { return Get() != nullptr; }

private:
    PhysicsWorld* physics = nullptr;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

}  // namespace Engine
