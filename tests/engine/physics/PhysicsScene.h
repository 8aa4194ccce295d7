/*
 * Sets up small physics scenes in a few calls: an object is made at a position, a collider or body
 * is added to it, and the world is then stepped frame by frame. The builders return references to
 * what they made, so a test can set further fields before it steps.
 */
#pragma once
// Small builders shared by the physics tests.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace PhysicsTest {

constexpr float kFrame = 1.0f / 60.0f;

// Records every trigger contact its object is told about.
struct TriggerLog : Engine::Component {
    std::vector<Engine::Collider*> entered;
    void OnTriggerEnter(Engine::Collider& other) override { entered.push_back(&other); }
};

inline Engine::GameObject& Object(Engine::World& world, const std::string& name, const glm::vec3& position,
                                  Engine::Transform* parent = nullptr) {
    // The position is applied after the parent is set and is meant in world space: tests give a
    // child its parent's own position to place it on top of the parent.
    Engine::GameObject& object = world.CreateObject(name, parent);
    object.GetTransform().SetPosition(position);
    return object;
}

inline Engine::BoxCollider& Box(Engine::GameObject& object, const glm::vec3& size = glm::vec3(1.0f),
                                bool trigger = false) {
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

inline Engine::SphereCollider& Sphere(Engine::GameObject& object, float radius = 0.5f, bool trigger = false) {
    auto& sphere = object.AddComponent<Engine::SphereCollider>();
    sphere.radius = radius;
    sphere.isTrigger = trigger;
    return sphere;
}

inline Engine::Rigidbody& Body(Engine::GameObject& object, bool kinematic = false) {
    auto& body = object.AddComponent<Engine::Rigidbody>();
    body.isKinematic = kinematic;
    return body;
}

inline void StepFor(Engine::World& world, float seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.1 s gives 6 frames even if the division lands
    // just below 6.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

}  // namespace PhysicsTest
