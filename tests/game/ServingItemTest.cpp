// Food items and the breakable pieces of items and plates.
#include "ServingFixture.h"
#include "engine/physics/PhysicsWorld.h"

namespace Tovara {
namespace {

// Lends items straight from the pool, without a player or a plate, to follow one item from lending
// to its return.
class ServingItemTest : public Testing::ServingFixture {
protected:
    ItemBehavior& Lend(int id) {
        OPrefabInfo* info = pool().GetFromPool(id);
        EXPECT_NE(info, nullptr);
        return *info->GetComponent<ItemBehavior>();
    }
    // Lends every idle copy of a template; true when `wanted` was among them.
    bool LendAll(int id, const ItemBehavior& wanted) {
        // The order in which the pool lends its copies is not relied on: taking them until none is
        // idle is sure to bring out the wanted one if it was there.
        bool found = false;
        while (pool().IdleCount(id) > 0) found |= pool().GetFromPool(id)->GetComponent<ItemBehavior>() == &wanted;
        return found;
    }
};

TEST_F(ServingItemTest, ACrashedItemComesOutOfThePoolWhole) {
    ItemBehavior& item = Lend(kItemA);
    // The poses are noted while the item is whole, as the measure for the check after its trip
    // through the pool.
    std::vector<glm::vec3> positions;
    std::vector<glm::quat> rotations;
    for (ItemPart* part : item.parts) {
        positions.push_back(part->GetTransform().LocalPosition());
        rotations.push_back(part->GetTransform().LocalRotation());
    }
    item.OnCrack();
    EXPECT_EQ(item.GetTransform().Parent(), levelParent);
    for (ItemPart* part : item.parts) {
        EXPECT_FALSE(part->GetComponent<Engine::Rigidbody>()->isKinematic);
        EXPECT_TRUE(part->GetComponent<Engine::BoxCollider>()->Enabled());
    }
    // 1.4 s and then 0.15 s more enclose the return, which is due 1.5 s after the crack.
    Seconds(1.4f);
    ASSERT_TRUE(item.GetGameObject().ActiveSelf());
    EXPECT_NE(item.parts[0]->GetTransform().LocalPosition(), positions[0]);  // it fell apart
    Seconds(0.15f);
    ASSERT_FALSE(item.GetGameObject().ActiveSelf());  // back in the pool by itself

    ASSERT_TRUE(LendAll(kItemA, item));
    for (std::size_t i = 0; i < item.parts.size(); ++i) {
        const ItemPart& part = *item.parts[i];
        // Compared exactly: the pieces have to be put back to their stored poses, as undoing the
        // physical motion would leave small errors.
        EXPECT_EQ(part.GetTransform().LocalPosition(), positions[i]);
        EXPECT_EQ(part.GetTransform().LocalRotation(), rotations[i]);
        const auto* body = part.GetComponent<Engine::Rigidbody>();
        // A piece has to be still, kinematic and without an enabled collider, or the next whole
        // item would fall apart or push things about.
        EXPECT_TRUE(body->isKinematic);
        EXPECT_EQ(body->velocity, glm::vec3(0.0f));
        EXPECT_EQ(body->angularVelocity, glm::vec3(0.0f));
        EXPECT_FALSE(part.GetComponent<Engine::BoxCollider>()->Enabled());
    }
}

TEST_F(ServingItemTest, AnEatenItemSitsInTheHandAndGoesBackASecondLater) {
    ItemBehavior& item = Lend(kItemB);
    Engine::Transform& hand = world->CreateObject("EatHand", levelParent).GetTransform();
    hand.SetPosition({3.0f, 1.0f, 2.0f});
    // The hand is scaled by 2, so an item that keeps its size of 0.8 needs a local scale of 0.4
    // under it. Without that correction it would appear at 1.6.
    hand.SetLocalScale(glm::vec3(2.0f));
    item.GetTransform().SetLocalScale(glm::vec3(0.8f));
    item.GetEat(&hand);
    EXPECT_EQ(item.GetTransform().Parent(), &hand);
    EXPECT_EQ(item.GetTransform().Position(), hand.Position());
    EXPECT_NEAR(item.GetTransform().LossyScale().x, 0.8f, 1e-5f);  // keeps its size
    Seconds(0.95f);
    EXPECT_TRUE(item.GetGameObject().ActiveSelf());
    Seconds(0.1f);
    EXPECT_FALSE(item.GetGameObject().ActiveSelf());
}

TEST_F(ServingItemTest, AnItemEatenWithoutAHandStillLeavesThePlate) {
    ItemBehavior& item = Lend(kItemA);
    Engine::Transform& plate = world->CreateObject("Plate", levelParent).GetTransform();
    plate.SetPosition({5.0f, 0.0f, 10.0f});
    // Keeps the local values under the new parent; with the item's place inside the plate it ends
    // up at (5, 0.3, 10).
    item.GetTransform().SetParent(&plate, false);
    item.GetTransform().SetLocalPosition(itemA.localPositionInsidePlate);
    const glm::vec3 where = item.GetTransform().Position();
    // A null hand is allowed: the item moves to the level's parent without changing its place in
    // the world and goes back after the same second.
    item.GetEat(nullptr);
    EXPECT_EQ(item.GetTransform().Parent(), levelParent);  // the empty plate rides on without it
    EXPECT_EQ(item.GetTransform().Position(), where);
    Seconds(1.05f);
    EXPECT_FALSE(item.GetGameObject().ActiveSelf());
}

TEST_F(ServingItemTest, AClearedLevelDropsTheItemsPendingReturn) {
    ItemBehavior& item = Lend(kItemA);
    item.GetEat(nullptr);
    pool().RePoolObject(item.GetComponent<OPrefabInfo>());  // the level is cleared
    ASSERT_TRUE(LendAll(kItemA, item));                     // and the item is lent again
    // Longer than the one second after which the eaten item was due back, so a return still
    // pending would have switched off the newly lent copy.
    Seconds(1.5f);
    EXPECT_TRUE(item.GetGameObject().ActiveSelf());  // the old return did not come back for it
}

// The push of a breaking piece: each component of the force within 100 x the
// piece's range, so one fixed step gives a velocity within range x 100 x 0.02.
struct PushCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    bool platePart;
    float range;
};

class ServingPushTest : public ServingItemTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(ServingPushTest, EachForceComponentStaysWithinThePiecesRange) {
    const PushCase& c = GetParam();
    auto& physics = world->System<Engine::PhysicsWorld>();
    // Gravity would add its own share to the vertical velocity and blur the limit.
    physics.gravity = glm::vec3(0.0f);
    // Gives 4 for food (2 x 100 x 0.02) and 10 for plates (5 x 100 x 0.02), for a body of mass 1.
    const float limit = c.range * 100.0f * 0.02f;
    float largest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Engine::GameObject& piece = world->CreateObject("Piece", levelParent);
        auto& body = piece.AddComponent<Engine::Rigidbody>();
        piece.AddComponent<Engine::BoxCollider>().size = glm::vec3(0.1f);
        // Ten units apart and high up, so that no contact changes a piece's velocity.
        piece.GetTransform().SetPosition({10.0f * static_cast<float>(i), 50.0f, 0.0f});
        if (c.platePart) {
            auto& part = piece.AddComponent<PlatePart>();
            part.ResetBehaviour();
            part.EnablePhysics();
        } else {
            auto& part = piece.AddComponent<ItemPart>();
            part.EnablePhysics();
        }
        // Steps the physics directly, so that exactly one step of 0.02 s lies between the push and
        // the reading.
        physics.Simulate(0.02f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(std::abs(body.velocity[axis]), limit + 1e-4f);
            largest = std::max(largest, std::abs(body.velocity[axis]));
        }
        piece.SetActive(false);
    }
    // 40 pieces with three components give 120 samples. The largest has to pass 3.2 for food and 8
    // for plates, which a push of half the range could not reach.
    EXPECT_GT(largest, 0.8f * limit);  // the range is used, not a smaller one
}

INSTANTIATE_TEST_SUITE_P(Pieces, ServingPushTest,
                         ::testing::Values(PushCase{"Food", false, 2.0f}, PushCase{"Plate", true, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tovara
