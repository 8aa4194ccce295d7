/*
 * Checks that pairs of layers can be told to ignore each other, first on the bare table and then
 * through a running physics world. The world tests put crates on chosen layers, switch a pair with
 * IgnoreLayerCollision and step time forward. They judge the result by where the crates come to
 * rest or by what a trigger logged. The switch is tried both before the crates exist and while
 * they lie asleep on each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "PhysicsScene.h"
#include "engine/physics/LayerCollisionTable.h"

using namespace PhysicsTest;

namespace {

constexpr int kPieces = 8;

TEST(LayerCollisionTableTest, EveryPairMeetsUntilIgnoredAndIgnoringWorksBothWays) {
    Engine::LayerCollisionTable table;
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) ASSERT_FALSE(table.Ignores(a, b)) << a << "," << b;

    struct Change {
        int a, b;
        bool ignore;
    };
    // Order matters: 7,3 set to false undoes 3,7 set to true, which shows that one entry serves
    // both directions. The last two pairs lie just outside the range 0 to 31 and must change
    // nothing.
    const Change changes[] = {{3, 7, true}, {kPieces, kPieces, true}, {31, 0, true}, {7, 3, false}, {-1, 3, true}, {3, 32, true}};
    for (const Change& change : changes) table.SetIgnore(change.a, change.b, change.ignore);

    struct Expect {
        int a, b;
        bool ignored;
    };
    const Expect expected[] = {{3, 7, false}, {7, 3, false}, {kPieces, kPieces, true}, {31, 0, true}, {0, 31, true},
                               {0, 0, false}, {31, 31, false}, {kPieces, 0, false}, {-1, 3, false}, {3, 32, false}};
    for (const Expect& e : expected) EXPECT_EQ(table.Ignores(e.a, e.b), e.ignored) << e.a << "," << e.b;
    // Layer 8 ignores just itself at this point, so bit 8 alone is clear. A layer out of range,
    // such as 40, meets nothing.
    EXPECT_EQ(table.MeetsMask(kPieces), ~(1u << kPieces));
    EXPECT_EQ(table.MeetsMask(40), 0u);
}

// A world with a floor, and pieces: half-metre crates on a chosen layer.
class LayerCollisionTest : public ::testing::Test {
protected:
    struct Scene {
        Scene() { Box(Object(world, "floor", {0, -0.5f, 0}), glm::vec3(20, 1, 20)); }
        Engine::Rigidbody& Piece(const std::string& name, const glm::vec3& position, int layer) {
            auto& object = Object(world, name, position);
            object.layer = layer;
            Box(object, glm::vec3(0.5f));
            return Body(object);
        }
        Engine::PhysicsWorld& Physics() { return world.System<Engine::PhysicsWorld>(); }
        Engine::World world;
    };
    Scene scene;
};

// A piece dropped onto another: pieces on a layer that ignores itself fall
// through each other and both land on the floor; otherwise the upper one
// stays on top. The default layer still meets the pieces' layer.
TEST_F(LayerCollisionTest, PiecesOnALayerThatIgnoresItselfPassThroughEachOtherButLandOnTheFloor) {
    struct Case {
        const char* name;
        int lowerLayer, upperLayer;
        bool ignoreItself;
        float upperRest;
    };
    // A crate's half height is 0.25, so one on the floor rests at 0.25 and one on top of another
    // at 0.25 + 0.5 = 0.75. In the last case the ignored pair is 8,8 but the crates form the pair
    // 0,8, so they still collide.
    const Case cases[] = {
        {"both on the pieces' layer, ignoring itself", kPieces, kPieces, true, 0.25f},
        {"both on the pieces' layer, meeting itself", kPieces, kPieces, false, 0.75f},
        {"the lower one on the default layer", 0, kPieces, true, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps the ignored pair and the crates of one case out of the
        // next.
        Scene drop;
        drop.Physics().IgnoreLayerCollision(kPieces, kPieces, c.ignoreItself);
        Engine::Rigidbody& lower = drop.Piece("lower", {0, 0.25f, 0}, c.lowerLayer);
        Engine::Rigidbody& upper = drop.Piece("upper", {0, 2.0f, 0}, c.upperLayer);
        StepFor(drop.world, 3.0f);
        EXPECT_NEAR(lower.GetTransform().Position().y, 0.25f, 0.02f);
        EXPECT_NEAR(upper.GetTransform().Position().y, c.upperRest, 0.02f);
        EXPECT_NEAR(upper.GetTransform().Position().x, 0.0f, 0.05f);
        EXPECT_TRUE(upper.IsSleeping());
    }
}

TEST_F(LayerCollisionTest, AnIgnoredPairMakesNoTriggerContact) {
    auto& sensor = Object(scene.world, "sensor", {0, 5, 0});
    sensor.layer = kPieces;
    Box(sensor, glm::vec3(2.0f), true);
    auto& sensorLog = sensor.AddComponent<TriggerLog>();
    scene.Physics().IgnoreLayerCollision(kPieces, kPieces, true);
    Engine::Rigidbody& same = scene.Piece("same", {0, 5, 0}, kPieces);
    Engine::Rigidbody& other = scene.Piece("other", {0.5f, 5, 0}, 0);
    // Without gravity both crates stay inside the trigger while the steps run.
    same.useGravity = other.useGravity = false;
    StepFor(scene.world, 0.1f);
    // This has to stop the test on failure, because the next line reads the first entry.
    ASSERT_EQ(sensorLog.entered.size(), 1u);
    EXPECT_EQ(&sensorLog.entered[0]->GetGameObject(), &other.GetGameObject());
}

// Ignoring a pair takes away what a sleeping piece rests on: it wakes and falls.
TEST_F(LayerCollisionTest, IgnoringAPairWakesAPieceRestingOnTheOther) {
    Engine::Rigidbody& lower = scene.Piece("lower", {0, 0.25f, 0}, kPieces);
    Engine::Rigidbody& upper = scene.Piece("upper", {0, 0.8f, 0}, kPieces);
    StepFor(scene.world, 3.0f);
    // The upper crate drops 0.05 and must be asleep on the lower one first; otherwise the later
    // fall would not show that the change woke it.
    ASSERT_TRUE(upper.IsSleeping());
    ASSERT_NEAR(upper.GetTransform().Position().y, 0.75f, 0.02f);
    scene.Physics().IgnoreLayerCollision(kPieces, kPieces, true);
    EXPECT_TRUE(scene.Physics().GetIgnoreLayerCollision(kPieces, kPieces));
    StepFor(scene.world, 3.0f);
    // Both crates end at the same height and place, one inside the other, since nothing separates
    // them any more.
    EXPECT_NEAR(upper.GetTransform().Position().y, 0.25f, 0.02f);
    EXPECT_NEAR(lower.GetTransform().Position().y, 0.25f, 0.02f);
}

}  // namespace
