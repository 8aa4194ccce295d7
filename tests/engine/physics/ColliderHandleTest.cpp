#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/ColliderHandle.h"

using namespace PhysicsTest;

namespace {

TEST(ColliderHandleTest, ReadsTheColliderUntilItIsDestroyed) {
    Engine::World world;
    auto& crate = Object(world, "crate", {0, 0, 0});
    auto& box = Box(crate);
    auto& other = Object(world, "other", {0, 0, 0});
    auto& sphere = Sphere(other);
    const Engine::ColliderHandle handle(&box);
    const Engine::ColliderHandle sphereHandle(&sphere);
    EXPECT_EQ(handle.Get(), &box);

    box.SetEnabled(false);
    crate.SetActive(false);
    EXPECT_EQ(handle.Get(), &box);  // disabled is not gone

    world.Destroy(crate);
    EXPECT_EQ(handle.Get(), &box);  // destruction waits for the end of the frame
    world.Step(kFrame);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_FALSE(handle);

    // A collider created later, even in the same storage, is not the old one.
    auto& again = Object(world, "again", {0, 0, 0});
    Box(again);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(sphereHandle.Get(), &sphere);
    world.DestroyImmediate(other);
    EXPECT_EQ(sphereHandle.Get(), nullptr);
    EXPECT_EQ(Engine::ColliderHandle().Get(), nullptr);
    EXPECT_EQ(Engine::ColliderHandle(nullptr).Get(), nullptr);
}

}  // namespace
