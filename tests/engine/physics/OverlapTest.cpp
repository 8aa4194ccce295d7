#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsScene.h"

using namespace PhysicsTest;

namespace {

struct ShapeSetup {
    bool sphere;
    glm::vec3 size;  // box size, or (radius, -, -)
    glm::vec3 position;
    glm::vec3 euler;  // degrees
};

struct OverlapCase {
    const char* name;
    ShapeSetup a, b;
    bool overlaps;
};

ShapeSetup BoxAt(glm::vec3 position, glm::vec3 euler = glm::vec3(0), glm::vec3 size = glm::vec3(1)) {
    return {false, size, position, euler};
}
ShapeSetup SphereAt(glm::vec3 position, float radius) { return {true, glm::vec3(radius), position, glm::vec3(0)}; }

const OverlapCase kCases[] = {
    {"spheres apart", SphereAt({0, 0, 0}, 0.5f), SphereAt({1.1f, 0, 0}, 0.5f), false},
    {"spheres overlapping", SphereAt({0, 0, 0}, 0.5f), SphereAt({0.9f, 0, 0}, 0.5f), true},
    {"spheres diagonal apart", SphereAt({0, 0, 0}, 0.5f), SphereAt({0.75f, 0.75f, 0}, 0.5f), false},
    {"boxes apart", BoxAt({0, 0, 0}), BoxAt({1.1f, 0, 0}), false},
    {"boxes overlapping", BoxAt({0, 0, 0}), BoxAt({0.9f, 0.9f, 0}), true},
    {"box inside box", BoxAt({0, 0, 0}, {0, 0, 0}, glm::vec3(4)), BoxAt({0.5f, 0, 0}), true},
    // The turned box reaches 0.707 along x: its corner pokes into the other.
    {"turned box corner in", BoxAt({0, 0, 0}, {0, 0, 45}), BoxAt({1.1f, 0, 0}), true},
    {"turned box corner out", BoxAt({0, 0, 0}, {0, 0, 45}), BoxAt({1.25f, 0, 0}), false},
    // Bounding boxes overlap, only the turned box's face separates them.
    {"turned box near a corner", BoxAt({0, 0, 0}, {0, 0, 45}), BoxAt({0.95f, 0.95f, 0}), false},
    // Two ridges crossing: only the cross product of the two edges separates them.
    {"edges crossing apart", BoxAt({0, 0, 0}, {0, 0, 45}), BoxAt({1.5f, 0, 0}, {0, 45, 0}), false},
    {"edges crossing touching", BoxAt({0, 0, 0}, {0, 0, 45}), BoxAt({1.3f, 0, 0}, {0, 45, 0}), true},
    {"sphere beside box", BoxAt({0, 0, 0}), SphereAt({1.1f, 0, 0}, 0.5f), false},
    {"sphere on box face", BoxAt({0, 0, 0}), SphereAt({0, 0.9f, 0}, 0.5f), true},
    // Off the box's corner: inside the bounding box of both, outside the sphere's reach.
    {"sphere off box corner", BoxAt({0, 0, 0}), SphereAt({0.85f, 0.85f, 0.85f}, 0.5f), false},
    {"sphere centre inside box", BoxAt({0, 0, 0}, {0, 0, 0}, glm::vec3(3)), SphereAt({0.2f, 0, 0}, 0.1f), true},
    {"sphere at turned box corner", BoxAt({0, 0, 0}, {0, 0, 45}), SphereAt({1.0f, 0, 0}, 0.35f), true},
    {"sphere beside turned box face", BoxAt({0, 0, 0}, {0, 0, 45}), SphereAt({0.6f, 0.6f, 0}, 0.2f), false},
};

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

Engine::Collider& Make(Engine::World& world, const ShapeSetup& setup, const glm::quat& turn, const char* name) {
    auto& object = Object(world, name, turn * setup.position);
    object.GetTransform().SetRotation(turn * glm::quat(glm::radians(setup.euler)));
    if (setup.sphere) return Sphere(object, setup.size.x, true);
    return Box(object, setup.size, true);
}

// The answer cannot depend on how the whole pair is turned in the world, and a
// kinematic body on one side turns an overlap into exactly one trigger contact.
TEST_P(OverlapTest, OverlapAgreesWithTriggerContactsInAnyOrientation) {
    const OverlapCase& c = GetParam();
    const glm::quat turns[] = {glm::quat(1, 0, 0, 0), glm::quat(glm::radians(glm::vec3(30, 0, 0))),
                               glm::quat(glm::radians(glm::vec3(10, 70, -25)))};
    for (const glm::quat& turn : turns) {
        Engine::World world;
        Engine::Collider& a = Make(world, c.a, turn, "a");
        Engine::Collider& b = Make(world, c.b, turn, "b");
        auto& log = b.GetGameObject().AddComponent<TriggerLog>();
        Body(a.GetGameObject(), true);
        EXPECT_EQ(Engine::PhysicsWorld::Overlaps(a, b), c.overlaps) << c.name;
        EXPECT_EQ(Engine::PhysicsWorld::Overlaps(b, a), c.overlaps) << c.name;
        world.Step(0.02f);
        EXPECT_EQ(log.entered.size(), c.overlaps ? 1u : 0u) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, OverlapTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(OverlapScaleTest, CollidersFollowTheLossyScaleOfTheirObject) {
    Engine::World world;
    auto& parent = Object(world, "parent", {0, 0, 0});
    parent.GetTransform().SetLocalScale(glm::vec3(2, 1, 1));
    auto& child = Object(world, "child", {0, 0, 0}, &parent.GetTransform());
    auto& box = Box(child);
    auto& ball = Object(world, "ball", {1.3f, 0, 0});
    auto& sphere = Sphere(ball, 0.4f);
    EXPECT_TRUE(Engine::PhysicsWorld::Overlaps(box, sphere));  // the box reaches x = 1
    parent.GetTransform().SetLocalScale(glm::vec3(1, 2, 1));
    EXPECT_FALSE(Engine::PhysicsWorld::Overlaps(box, sphere));
    ball.GetTransform().SetLocalScale(glm::vec3(1, 1, 2.5f));  // the radius grows with the largest axis
    EXPECT_TRUE(Engine::PhysicsWorld::Overlaps(box, sphere));
}

}  // namespace
