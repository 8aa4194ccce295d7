/*
 * Casts rays into small scenes and compares the reported collider, transform, distance, point and
 * normal with values worked out by hand. Crates are unit boxes on the x axis, so a crate at 3 is
 * met at 2.5. No test here steps the world, so a cast has to see objects as they were just placed,
 * switched off or turned.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"

using namespace PhysicsTest;

namespace {

class RaycastTest : public ::testing::Test {
protected:
    Engine::PhysicsWorld& Physics() { return world.System<Engine::PhysicsWorld>(); }
    Engine::GameObject& Crate(float x, int layer = 0) {
        auto& object = Object(world, "crate", {x, 0, 0});
        object.layer = layer;
        Box(object);
        return object;
    }
    Engine::World world;
};

TEST_F(RaycastTest, ReportsTheNearestHit) {
    // Created far to near, so that the nearest is not the first registered.
    Crate(9);
    Crate(6);
    auto& nearest = Crate(3);
    Engine::RaycastHit hit;
    // The direction has length 2, yet the distance is expected in world units: 2.5 to the near
    // face, not 1.25.
    ASSERT_TRUE(Physics().Raycast({0, 0.2f, 0}, {2, 0, 0}, 100.0f, hit));
    EXPECT_EQ(hit.collider, nearest.GetComponent<Engine::BoxCollider>());
    EXPECT_EQ(hit.transform, &nearest.GetTransform());
    EXPECT_FLOAT_EQ(hit.distance, 2.5f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-5f);
    EXPECT_NEAR(hit.point.y, 0.2f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);

    EXPECT_FALSE(Physics().Raycast({0, 0, 0}, {1, 0, 0}, 2.4f, hit));
    // The struct still held the crate from the cast before, so a miss has to clear it.
    EXPECT_EQ(hit.collider, nullptr);
    // Three more misses: pointing away, passing 0.1 above the top face at 0.5, and a direction of
    // zero length.
    EXPECT_FALSE(Physics().Raycast({0, 0, 0}, {-1, 0, 0}, 100.0f, hit));
    EXPECT_FALSE(Physics().Raycast({0, 0.6f, 0}, {1, 0, 0}, 100.0f, hit));
    EXPECT_FALSE(Physics().Raycast({0, 0, 0}, {0, 0, 0}, 100.0f, hit));
}

TEST_F(RaycastTest, LayerMaskSkipsOtherLayers) {
    Crate(3, 8);
    auto& second = Crate(6, 9);
    Engine::RaycastHit hit;
    // The mask holds one bit per layer, so only bit 9 set lets the ray through the nearer crate on
    // layer 8.
    ASSERT_TRUE(Physics().Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, hit, 1u << 9));
    EXPECT_EQ(hit.transform, &second.GetTransform());
    EXPECT_FLOAT_EQ(hit.distance, 5.5f);
    ASSERT_TRUE(Physics().Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, hit, (1u << 8) | (1u << 9)));
    EXPECT_FLOAT_EQ(hit.distance, 2.5f);
    EXPECT_FALSE(Physics().Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, hit, 1u << 0));
    EXPECT_FALSE(Physics().Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, hit, 0u));
}

TEST_F(RaycastTest, TriggersAreHitOnlyWhenAsked) {
    auto& zone = Object(world, "zone", {2, 0, 0});
    Box(zone, glm::vec3(1), true);
    auto& wall = Crate(5);
    Engine::RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, hit));
    EXPECT_EQ(hit.transform, &zone.GetTransform());
    // By default a trigger stops the ray; the last argument turns that off, and the ray goes on to
    // the wall behind.
    ASSERT_TRUE(Physics().Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, hit, Engine::LayerTable::kEverything, false));
    EXPECT_EQ(hit.transform, &wall.GetTransform());
}

TEST_F(RaycastTest, DisabledCollidersAndStartsInsideAreNotHit) {
    auto& first = Crate(3);
    auto& second = Crate(6);
    Engine::RaycastHit hit;
    first.GetComponent<Engine::BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics().Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, hit));
    EXPECT_EQ(hit.transform, &second.GetTransform());
    first.GetComponent<Engine::BoxCollider>()->SetEnabled(true);
    // The first crate spans 2.5 to 3.5, so an origin at 3 ignores it and measures 5.5 - 3 = 2.5 to
    // the second.
    ASSERT_TRUE(Physics().Raycast({3, 0, 0}, {1, 0, 0}, 100.0f, hit));  // starts inside the first
    EXPECT_EQ(hit.transform, &second.GetTransform());
    EXPECT_FLOAT_EQ(hit.distance, 2.5f);
    second.SetActive(false);
    EXPECT_FALSE(Physics().Raycast({3, 0, 0}, {1, 0, 0}, 100.0f, hit));
}

TEST_F(RaycastTest, SpheresAndTurnedBoxes) {
    auto& ball = Object(world, "ball", {0, 0, 4});
    Sphere(ball, 1.0f);
    Engine::RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast({0.6f, 0, 0}, {0, 0, 1}, 100.0f, hit));
    // The ray passes 0.6 beside the centre of a sphere of radius 1, so it enters sqrt(1 - 0.36) =
    // 0.8 before the centre. The normal is the entry point minus the centre: (0.6, 0, -0.8).
    EXPECT_NEAR(hit.distance, 4.0f - 0.8f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, 0.6f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -0.8f, 1e-5f);

    // A box turned 45 degrees about y shows the ray its vertical edge.
    auto& diamond = Object(world, "diamond", {5, 0, 0});
    diamond.GetTransform().SetEulerAngles({0, 45, 0});
    Box(diamond, glm::vec3(2.0f));
    // The edge reaches sqrt(2) from the centre. Casting 0.1 beside it meets a single face, 0.1
    // further back, so the normal is not a tie between two faces.
    ASSERT_TRUE(Physics().Raycast({0, 0, 0.1f}, {1, 0, 0}, 100.0f, hit));
    EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(2.0f) + 0.1f, 1e-4f);
    EXPECT_NEAR(std::abs(hit.normal.x), std::sqrt(0.5f), 1e-4f);
    EXPECT_LT(hit.normal.x, 0.0f);
    // Just beside the edge's reach the ray misses.
    EXPECT_FALSE(Physics().Raycast({0, 0, 1.45f}, {1, 0, 0}, 100.0f, hit, 1u));
}

TEST_F(RaycastTest, HitOnAChildColliderNamesTheBody) {
    auto& plate = Object(world, "plate", {3, 0, 0});
    auto& body = Body(plate, true);
    auto& rim = Object(world, "rim", {3, 0, 0}, &plate.GetTransform());
    auto& box = Box(rim);
    Engine::RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, hit));
    // The collider is the child that was struck, while the transform is that of the object
    // carrying the body, so a caller finds the moving object straight away.
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_EQ(hit.transform, &plate.GetTransform());
}

}  // namespace
