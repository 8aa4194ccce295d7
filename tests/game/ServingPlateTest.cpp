// Plates: the flight, the ride, the landing and the crash.
#include "Gameplay/Customer/CustomerBehavior.h"
#include "Managers/CustomerManager.h"
#include "ServingFixture.h"
#include "engine/tween/TweenManager.h"

namespace Tovara {
namespace {

// Adds two helpers to the shared serving fixture. Orders are served from the end of the list, so a
// day of {&itemA, &itemB} hands out B first and A second; the tests below rely on this when they
// name their plates.
class ServingPlateTest : public Testing::ServingFixture {
protected:
    // Gives the plate in the hand at the moment of the call. A test keeps the reference across a
    // tap to follow the thrown plate, then calls again once the next one is out; the hand must not
    // be empty.
    PlateBehavior& Hand() {
        EXPECT_NE(player->CurrentPlate(), nullptr);
        return *player->CurrentPlate();
    }
    // Frames until the condition holds, at most `limit`.
    template <class F>
    int FramesUntil(F done, int limit = 600) {
        // The condition is tested before each step, so one that already holds costs no frame and
        // returns 0. Running into the limit fails nothing by itself; the caller has to check the
        // condition afterwards.
        int n = 0;
        while (!done() && n < limit) {
            world->Step(kFrame);
            ++n;
        }
        return n;
    }
};

TEST_F(ServingPlateTest, APlateFliesToTheStartOfThePathOnTheNextTapAndRidesIt) {
    MakePlayer();
    StartDay({MakeCustomer({&itemA, &itemB})}, 2);
    PlateBehavior& first = Hand();
    Seconds(0.5f);
    EXPECT_FALSE(first.IsPlaced());
    EXPECT_EQ(first.GetTransform().Position(), glm::vec3(0.0f));  // waits in the hand

    Tap();
    // Long enough for the 40 ms wait before the next plate, but too short for the flight to end.
    // The further 0.12 s below brings the total to 0.22 s, by which time the first plate has
    // landed.
    Seconds(0.1f);
    PlateBehavior& second = Hand();  // handed out after the tap: waits for the next one
    EXPECT_FALSE(first.IsPlaced());
    Seconds(0.12f);
    EXPECT_TRUE(first.IsPlaced());
    EXPECT_FALSE(second.IsPlaced());
    EXPECT_EQ(second.GetTransform().Position(), glm::vec3(0.0f));
    const glm::vec3 p = first.GetTransform().Position();
    EXPECT_GT(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.z, 10.0f);
    EXPECT_EQ(first.GetTransform().Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));  // moved, never turned
}

TEST_F(ServingPlateTest, PlatesRideAt10DuringTheLockoutAfterATapAnd8Otherwise) {
    MakePlayer();
    StartDay({MakeCustomer({&itemA, &itemB})}, 2);
    PlateBehavior& plate = Hand();
    Tap();
    Seconds(0.25f);  // landed; the lockout lasts 0.4 s
    ASSERT_TRUE(plate.IsPlaced());
    ASSERT_TRUE(input().Tapped());
    // The ride is along x here, so the change in x over one frame is the speed times kFrame.
    auto stepDistance = [&] {
        const float before = plate.GetTransform().Position().x;
        world->Step(kFrame);
        return plate.GetTransform().Position().x - before;
    };
    EXPECT_NEAR(stepDistance(), 10.0f * kFrame, 1e-3f);
    // With the 0.25 s above and the measured frame, more than 0.55 s have passed since the tap.
    // The 0.4 s lockout is over and the speed falls back to 8.
    Seconds(0.3f);
    ASSERT_FALSE(input().Tapped());
    EXPECT_NEAR(stepDistance(), 8.0f * kFrame, 1e-3f);
    Tap();  // another accepted tap speeds up every plate on the path
    world->Step(kFrame);
    EXPECT_NEAR(stepDistance(), 10.0f * kFrame, 1e-3f);
}

TEST_F(ServingPlateTest, LandingPunchesTheVisualAndTheItemFromItsInPlateScale) {
    MakePlayer();
    StartDay({MakeCustomer({&itemA})}, 1);
    PlateBehavior& plate = Hand();
    Engine::Transform& item = plate.CurrentItemBehavior()->GetTransform();
    item.SetLocalScale(glm::vec3(3.0f));  // as if an earlier punch had been cut short
    Tap();
    FramesUntil([&] { return plate.IsPlaced(); });
    world->Step(kFrame);
    EXPECT_NE(plate.visual->LocalScale(), glm::vec3(1.0f));
    EXPECT_LT(item.LocalScale().x, 1.0f);  // punching around 0.5, not 3
    // The two punches differ in length: by now the visual has settled while the item is still
    // swinging, and the item's punch ends within the next 0.1 s. Its scale is compared exactly
    // only after that.
    Seconds(0.3f);
    EXPECT_EQ(plate.visual->LocalScale(), glm::vec3(1.0f));
    EXPECT_TRUE(world->System<Engine::TweenManager>().IsTweening(&item));
    Seconds(0.1f);
    EXPECT_FALSE(world->System<Engine::TweenManager>().IsTweening(&item));
    EXPECT_EQ(item.LocalScale(), itemA.localScaleInsidePlate);
}

// The plates meet head on: the first rides back from z = 10 while the second flies out from the
// player at the origin. Only the one still in flight breaks; the one on the path rides on.
TEST_F(ServingPlateTest, APlateInFlightCrashesIntoARidingPlateAndItsItemIsSentAgain) {
    MakePath({{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, -10.0f}});  // rides back towards the player
    MakePlayer();
    StartDay({MakeCustomer({&itemA, &itemB})}, 2);
    PlateBehavior& riding = Hand();
    Tap();
    Seconds(0.25f);
    ASSERT_TRUE(riding.IsPlaced());
    PlateBehavior& flying = Hand();
    ItemBehavior& item = *flying.CurrentItemBehavior();
    ASSERT_EQ(flying.CurrentItem(), &itemA);
    Tap();
    FramesUntil([&] { return flying.IsCracked(); }, 30);
    ASSERT_TRUE(flying.IsCracked());

    EXPECT_FALSE(riding.IsCracked());
    EXPECT_TRUE(riding.IsPlaced());
    EXPECT_FALSE(flying.IsPlaced());
    // The crash took the plate off the count and queued its item to go out
    // next, which the pending next-plate wait handed out in the same frame.
    EXPECT_EQ(player->sendCount, 1);
    // An order stays in the list while its plate is in the hand and leaves it when thrown, so the
    // item sent again is counted here although it has already been handed out.
    ASSERT_EQ(player->remainingOrders.size(), 1u);
    EXPECT_EQ(player->remainingOrders[0].item, &itemA);
    EXPECT_TRUE(player->missedOrders.empty());
    ASSERT_NE(player->CurrentPlate(), nullptr);
    EXPECT_EQ(player->CurrentPlate()->CurrentItem(), &itemA);

    // Broken where it was: intact visual hidden, fragments out, item loose in the level.
    EXPECT_FALSE(flying.mainVisualObject->ActiveSelf());
    for (PlatePart* part : flying.parts) EXPECT_TRUE(part->GetGameObject().ActiveSelf());
    EXPECT_EQ(item.GetTransform().Parent(), levelParent);
    // The crash must also end the flight; a move still running would carry the broken plate on
    // towards the path during the next 0.2 s.
    const glm::vec3 where = flying.GetTransform().Position();
    Seconds(0.2f);
    EXPECT_EQ(flying.GetTransform().Position(), where);

    Seconds(1.3f);  // 1.5 s after the crash the broken plate and its item are back in the pool
    EXPECT_FALSE(flying.GetGameObject().ActiveSelf());
    EXPECT_FALSE(item.GetGameObject().ActiveSelf());
    EXPECT_TRUE(riding.GetGameObject().ActiveSelf());
}

TEST_F(ServingPlateTest, TwoPlatesNotYetOnThePathNeverCrash) {
    MakePlayer();
    // Set on every plate before the day starts, because the first one is handed out at once and
    // any copy may be the one lent.
    for (PlateBehavior* p : plates) p->moveDuration = 3.0f;  // the first is still beside the hand
    StartDay({MakeCustomer({&itemA, &itemB})}, 2);
    PlateBehavior& flying = Hand();
    Tap();
    Seconds(0.1f);
    PlateBehavior& inHand = Hand();
    // Without this the checks below could pass merely because the plates were far apart. With a 3
    // s flight the first is still in the air at the end, 0.6 s after the tap.
    ASSERT_LT(glm::length(flying.GetTransform().Position() - inHand.GetTransform().Position()), 0.5f);
    Seconds(0.5f);
    EXPECT_FALSE(flying.IsCracked());
    EXPECT_FALSE(inHand.IsCracked());
}

TEST_F(ServingPlateTest, APlateBrokenInTheHandDoesNotFly) {
    MakePath({{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, -10.0f}});  // passes through the hand
    MakePlayer();
    StartDay({MakeCustomer({&itemA, &itemB})}, 2);
    PlateBehavior& riding = Hand();
    Tap();
    Seconds(0.1f);
    PlateBehavior& inHand = Hand();
    // The riding plate has 10 units to cover back to the origin at 8 to 10 units per second, so it
    // reaches the hand roughly a second after landing. There the waiting plate is the one that
    // breaks.
    FramesUntil([&] { return inHand.IsCracked(); }, 180);
    ASSERT_TRUE(inHand.IsCracked());
    EXPECT_FALSE(riding.IsCracked());
    const glm::vec3 where = inHand.GetTransform().Position();
    Tap();
    // Longer than a usual flight, which lands within 0.22 s, and shorter than the 1.5 s after
    // which a broken plate returns to the pool, so a plate that still flew would show up here.
    Seconds(0.5f);
    EXPECT_EQ(inHand.GetTransform().Position(), where);
}

TEST_F(ServingPlateTest, AReusedPlateIsWholeAgainWhateverItWentThrough) {
    MakePath({{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, -10.0f}});
    MakePlayer();
    std::vector<glm::vec3> initial;
    // Taken from one plate before anything breaks and compared later with whichever plate did
    // break, so all copies must share the same layout of parts.
    for (PlatePart* part : plates[0]->parts) initial.push_back(part->GetTransform().LocalPosition());
    StartDay({MakeCustomer({&itemA, &itemB})}, 2);
    Tap();
    Seconds(0.25f);
    PlateBehavior& broken = Hand();
    Tap();
    FramesUntil([&] { return broken.IsCracked(); }, 30);
    ASSERT_TRUE(broken.IsCracked());
    Seconds(1.0f);  // the fragments fly and fall
    EXPECT_NE(broken.parts[0]->GetTransform().LocalPosition(), initial[0]);
    Seconds(0.6f);
    ASSERT_FALSE(broken.GetGameObject().ActiveSelf());

    // Lent again (idle copies go out in the order they came back).
    while (pool().IdleCount(PlayerController::PlatePrefabID) > 0 && !broken.GetGameObject().ActiveSelf())
        pool().GetFromPool(PlayerController::PlatePrefabID);
    ASSERT_TRUE(broken.GetGameObject().ActiveSelf());
    // The checks after the reset go through what a crash leaves behind: the flags, the trigger's
    // collider, the hidden visual, and the fragments, which must be hidden again at their recorded
    // places.
    broken.ResetBehavior(glm::vec3(0.0f, 0.0f, -3.0f));
    EXPECT_FALSE(broken.IsCracked());
    EXPECT_FALSE(broken.IsPlaced());
    EXPECT_FALSE(broken.IsEaten());
    EXPECT_TRUE(broken.Trigger()->MainCollider()->Enabled());
    EXPECT_TRUE(broken.mainVisualObject->ActiveSelf());
    for (std::size_t i = 0; i < broken.parts.size(); ++i) {
        PlatePart& part = *broken.parts[i];
        EXPECT_FALSE(part.GetGameObject().ActiveSelf());
        EXPECT_EQ(part.GetTransform().LocalPosition(), initial[i]);
        auto* body = part.GetComponent<Engine::Rigidbody>();
        // A body left dynamic or with leftover velocity could carry the fragment away from its
        // place once it is shown again.
        EXPECT_TRUE(body->isKinematic);
        EXPECT_EQ(body->velocity, glm::vec3(0.0f));
        EXPECT_FALSE(part.GetComponent<Engine::BoxCollider>()->Enabled());
    }
    // The reset subscribes the plate to taps and Repool takes it out again, so a plate lying in
    // the pool does not answer a throw meant for the one in the hand.
    EXPECT_TRUE(EventManager::OnTap.IsSubscribed(&broken, &PlateBehavior::OnThrow));
    broken.Repool();
    EXPECT_FALSE(EventManager::OnTap.IsSubscribed(&broken, &PlateBehavior::OnThrow));
}

TEST_F(ServingPlateTest, ARidingPlateIsOfferedToTheCustomersItPassesUntilOneEatsIt) {
    // Two seated customers beside the path, both wanting two portions of A.
    std::vector<CustomerBehavior*> customers;
    // The customers are built by hand and put straight into the manager's list, each with its
    // index equal to its place there. At x = 10 and 20 with z = 10.5 they stand half a unit off
    // the line z = 10 on which the plates ride.
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject& body = world->CreateObject("Customer", levelParent);
        body.GetTransform().SetPosition({10.0f + 10.0f * static_cast<float>(i), 0.0f, 10.5f});
        auto& collider = body.AddComponent<Engine::BoxCollider>();
        collider.isTrigger = true;
        auto& customer = body.AddComponent<CustomerBehavior>();
        customer.orderItems = {&itemA, &itemA};
        customer.SetIndex(i);
        customer.SetIsSitting(true);
        game->CustomerManager().CurrentBehaviors().push_back(&customer);
        customers.push_back(&customer);
    }
    MakePlayer();
    StartDay({MakeCustomer({&itemA, &itemB})}, 2);
    PlateBehavior& unwanted = Hand();
    TapAndWait();
    PlateBehavior& wanted = Hand();
    Tap();
    // At 8 units per second or more, 4 s less the short flight covers about 30 units, which takes
    // the second plate beyond x = 20 as well.
    Seconds(4.0f);  // both ride past both customers
    EXPECT_FALSE(unwanted.IsEaten());
    EXPECT_TRUE(wanted.IsEaten());
    EXPECT_EQ(customers[0]->eatenItems, (std::vector<const Item*>{&itemA}));
    EXPECT_TRUE(customers[1]->eatenItems.empty());  // the eaten plate was not offered again
    EXPECT_EQ(customers[1]->orderItems.size(), 2u);
}

TEST_F(ServingPlateTest, ThePreviewShowsEachItemTemplateInTurnAtItsInPlacePose) {
    PlateBehavior& plate = *pool().GetFromPool(PlayerController::PlatePrefabID)->GetComponent<PlateBehavior>();
    plate.behs = {templates[1].get(), templates[2].get()};  // item A, item B
    // The records stand in the opposite order to the templates, yet A must still appear in A's
    // pose: the record has to be matched to the item, not taken from the same position in the
    // list.
    plate.items = {&itemB, &itemA};
    plate.SeeItem();
    ASSERT_NE(plate.current, nullptr);
    Engine::GameObject* first = &plate.current->GetGameObject();
    EXPECT_EQ(first->GetComponent<OPrefabInfo>()->prefabID, kItemA);
    EXPECT_EQ(first->GetTransform().Parent(), &plate.GetTransform());
    EXPECT_EQ(first->GetTransform().LocalPosition(), itemA.localPositionInsidePlate);
    EXPECT_EQ(first->GetTransform().LocalScale(), itemA.localScaleInsidePlate);
    // Counted with one preview alive, so an equal count after the next call means that one object
    // was added and one removed.
    const std::size_t objects = world->ObjectCount();
    plate.SeeItem();
    EXPECT_EQ(plate.id, 2);
    EXPECT_EQ(plate.current->GetComponent<OPrefabInfo>()->prefabID, kItemB);
    EXPECT_EQ(plate.current->GetTransform().LocalPosition(), itemB.localPositionInsidePlate);
    EXPECT_EQ(world->ObjectCount(), objects);  // the previous preview is gone
}

}  // namespace
}  // namespace Tovara
