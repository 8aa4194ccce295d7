/*
 * Checks which objects hear of a trigger contact, how often and in what order. A contact needs a
 * trigger on one side, a body on one side and colliders that do not share a body. Tests place
 * colliders, step so that the physics notices, then compare the logged colliders and the number of
 * live contacts. The last ones have a callback deactivate or destroy an object while contacts are
 * being delivered.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"

using namespace PhysicsTest;

namespace {

class TriggerTest : public ::testing::Test {
protected:
    Engine::World world;
};

TEST_F(TriggerTest, EnterReachesBothSidesOncePerContactAndAgainAfterSeparating) {
    auto& mover = Object(world, "mover", {-5, 0, 0});
    Body(mover, true);
    auto& moverBox = Box(mover, glm::vec3(1.0f), true);
    auto& moverLog = mover.AddComponent<TriggerLog>();
    auto& wall = Object(world, "wall", {0, 0, 0});
    auto& wallBox = Box(wall);
    auto& wallLog = wall.AddComponent<TriggerLog>();

    world.Step(kFrame);
    EXPECT_TRUE(moverLog.entered.empty());

    // Moving the transform reports nothing by itself; the overlap is found in the following steps.
    // Two unit boxes 0.5 apart overlap by half.
    mover.GetTransform().SetPosition({0.5f, 0, 0});
    StepFor(world, 0.5f);  // many fixed steps while overlapping
    // Comparing the whole list checks both the partner and that staying in contact adds no second
    // entry.
    EXPECT_EQ(moverLog.entered, (std::vector<Engine::Collider*>{&wallBox}));
    EXPECT_EQ(wallLog.entered, (std::vector<Engine::Collider*>{&moverBox}));
    EXPECT_EQ(world.System<Engine::PhysicsWorld>().TriggerContactCount(), 1u);

    mover.GetTransform().SetPosition({5, 0, 0});
    StepFor(world, 0.1f);
    // There is no leave callback in the log, so the end of the contact is read from the count.
    EXPECT_EQ(world.System<Engine::PhysicsWorld>().TriggerContactCount(), 0u);
    // Comes back from another side, 0.9 away along z, where the boxes still overlap by 0.1.
    mover.GetTransform().SetPosition({0, 0, 0.9f});
    StepFor(world, 0.1f);
    EXPECT_EQ(moverLog.entered.size(), 2u);
    EXPECT_EQ(wallLog.entered.size(), 2u);
}

TEST_F(TriggerTest, NoContactWithoutABodyOnEitherSide) {
    auto& a = Object(world, "a", {0, 0, 0});
    Box(a, glm::vec3(1.0f), true);
    auto& aLog = a.AddComponent<TriggerLog>();
    auto& b = Object(world, "b", {0.5f, 0, 0});
    Sphere(b, 0.5f, true);
    auto& bLog = b.AddComponent<TriggerLog>();

    StepFor(world, 0.2f);
    EXPECT_TRUE(aLog.entered.empty());
    EXPECT_TRUE(bLog.entered.empty());

    // A body on one side turns the same overlap into a contact.
    Body(b, true);
    // The body came after the sphere and after steps had run, so an existing collider has to be
    // taken over by a body added later.
    StepFor(world, 0.1f);
    EXPECT_EQ(aLog.entered.size(), 1u);
    EXPECT_EQ(bLog.entered.size(), 1u);
}

TEST_F(TriggerTest, SolidCollidersAloneMakeNoTriggerContact) {
    auto& a = Object(world, "a", {0, 0, 0});
    // A body is present and the boxes overlap, so the lack of a trigger is the only reason for no
    // contact.
    Body(a, true);
    Box(a);
    auto& aLog = a.AddComponent<TriggerLog>();
    auto& b = Object(world, "b", {0.5f, 0, 0});
    Box(b);
    StepFor(world, 0.1f);
    EXPECT_TRUE(aLog.entered.empty());
}

TEST_F(TriggerTest, DisabledOrDeactivatedColliderHasNoContactAndEntersAgainWhenBack) {
    auto& sensor = Object(world, "sensor", {0, 0, 0});
    Body(sensor, true);
    Box(sensor, glm::vec3(2.0f), true);
    auto& sensorLog = sensor.AddComponent<TriggerLog>();
    auto& thing = Object(world, "thing", {0.5f, 0, 0});
    auto& thingBox = Box(thing);
    auto& thingLog = thing.AddComponent<TriggerLog>();

    // Switched off before the first step, so the physics has never seen this pair touch.
    thingBox.SetEnabled(false);
    StepFor(world, 0.2f);
    EXPECT_TRUE(sensorLog.entered.empty());
    EXPECT_TRUE(thingLog.entered.empty());

    thingBox.SetEnabled(true);
    StepFor(world, 0.1f);
    EXPECT_EQ(sensorLog.entered.size(), 1u);

    // Deactivating ends the contact; coming back while still overlapping enters again.
    thing.SetActive(false);
    StepFor(world, 0.1f);
    EXPECT_EQ(world.System<Engine::PhysicsWorld>().TriggerContactCount(), 0u);
    // Still 1: losing the contact sends no further enter.
    EXPECT_EQ(thingLog.entered.size(), 1u);
    thing.SetActive(true);
    StepFor(world, 0.1f);
    EXPECT_EQ(sensorLog.entered.size(), 2u);
    EXPECT_EQ(thingLog.entered.size(), 2u);

    // Disabled and re-enabled between two fixed steps: still a new contact.
    thingBox.SetEnabled(false);
    thingBox.SetEnabled(true);
    // The physics step is 0.02 s, so this runs one; a frame of 1/60 s could pass without any. No
    // step saw the collider disabled, so switching it off must itself end the old contact.
    world.Step(0.02f);
    EXPECT_EQ(sensorLog.entered.size(), 3u);
}

TEST_F(TriggerTest, ChildColliderReportsToItselfAndToItsBodysObject) {
    auto& plate = Object(world, "plate", {-3, 0, 0});
    Body(plate, true);
    auto& plateLog = plate.AddComponent<TriggerLog>();
    auto& rim = Object(world, "rim", {-3, 0, 0}, &plate.GetTransform());
    auto& rimBox = Box(rim, glm::vec3(1.0f), true);
    auto& rimLog = rim.AddComponent<TriggerLog>();
    // A second collider of the same body, overlapping the first: never a contact.
    auto& base = Object(world, "base", {-3, 0, 0}, &plate.GetTransform());
    Box(base, glm::vec3(0.8f));
    auto& seat = Object(world, "seat", {0, 0, 0});
    auto& seatBox = Box(seat);
    auto& seatLog = seat.AddComponent<TriggerLog>();
    auto& silent = seat.AddComponent<TriggerLog>();
    // A disabled component must miss the callback even though its enabled neighbour on the same
    // object gets it.
    silent.SetEnabled(false);

    StepFor(world, 0.1f);
    // The rim and the base overlap here, but share the plate's body.
    EXPECT_EQ(world.System<Engine::PhysicsWorld>().TriggerContactCount(), 0u);

    // The children move along, so the rim now spans 0.1 to 1.1 and meets the seat, which ends at
    // 0.5.
    plate.GetTransform().SetPosition({0.6f, 0, 0});
    StepFor(world, 0.1f);
    EXPECT_EQ(rimLog.entered, (std::vector<Engine::Collider*>{&seatBox}));
    // The plate has no collider itself; it hears of the contact because it carries the body.
    EXPECT_EQ(plateLog.entered, (std::vector<Engine::Collider*>{&seatBox}));
    // The seat overlaps both the rim (trigger) and the base (solid): only the rim makes a contact.
    EXPECT_EQ(seatLog.entered, (std::vector<Engine::Collider*>{&rimBox}));
    EXPECT_TRUE(silent.entered.empty());
}

TEST_F(TriggerTest, KinematicMoverPassesTriggersInOrderOnceEach) {
    // A plate riding a straight path past seats, moved by code every frame.
    auto& plate = Object(world, "plate", {-1, 0, 0});
    Body(plate, true);
    Box(plate, glm::vec3(0.4f), true);
    std::vector<Engine::Collider*> seats;
    for (int i = 0; i < 4; ++i) {
        // Seats stand at x = 2, 4, 6 and 8, set aside by 0.3. Half sizes of 0.2 and 0.3 still
        // overlap by 0.2 in z.
        auto& seat = Object(world, "seat", {2.0f + 2.0f * static_cast<float>(i), 0, 0.3f});
        seats.push_back(&Box(seat, glm::vec3(0.6f)));
    }
    auto& log = plate.AddComponent<TriggerLog>();
    for (int frame = 0; frame < 120; ++frame) {
        // 120 frames carry the plate 16 units, from -1 to 15, past the last seat. It covers 0.16
        // per physics step, while each overlap lasts 1 unit of travel, so no seat can fall between
        // two steps.
        plate.GetTransform().Translate({8.0f * kFrame, 0, 0});
        world.Step(kFrame);
    }
    // One comparison covers order, repeats and gaps.
    EXPECT_EQ(log.entered, seats);
}

TEST_F(TriggerTest, DynamicBodyFallingThroughATriggerVolume) {
    auto& zone = Object(world, "zone", {0, 0, 0});
    auto& zoneLog = zone.AddComponent<TriggerLog>();
    Box(zone, glm::vec3(4, 1, 4), true);
    auto& ball = Object(world, "ball", {0, 3, 0});
    Body(ball);
    auto& ballSphere = Sphere(ball, 0.25f);
    // Free fall covers about 11 units in 1.5 s, enough to pass right through the zone.
    StepFor(world, 1.5f);
    EXPECT_EQ(zoneLog.entered, (std::vector<Engine::Collider*>{&ballSphere}));
    EXPECT_LT(ball.GetTransform().Position().y, -1.0f);  // a trigger does not stop it
}

// Deactivates whatever enters it, as a pool would on collecting an object.
struct Collector : Engine::Component {
    int collected = 0;
    void OnTriggerEnter(Engine::Collider& other) override {
        ++collected;
        other.GetGameObject().SetActive(false);
    }
};

// Kept outside the component, because a counter inside it would be gone with the destroyed object.
int callsAfterDestroy = 0;

// Destroys its own object on the first contact.
struct SelfDestroyer : Engine::Component {
    // This destroys the component whose method is running, so nothing may touch its members after
    // the call.
    void OnTriggerEnter(Engine::Collider&) override { GetWorld().DestroyImmediate(GetGameObject()); }
};
// Sits on the same object behind SelfDestroyer, so it would count if delivery went on after the
// destruction.
struct CountingLog : Engine::Component {
    void OnTriggerEnter(Engine::Collider&) override { ++callsAfterDestroy; }
};

TEST_F(TriggerTest, ACallbackThatDeactivatesTheOtherSideEndsThatContactsDelivery) {
    auto& hook = Object(world, "hook", {0, 0, 0});
    Box(hook, glm::vec3(1.0f), true);
    auto& collector = hook.AddComponent<Collector>();
    auto& plate = Object(world, "plate", {0.2f, 0, 0});
    Body(plate, true);
    Box(plate);
    auto& plateLog = plate.AddComponent<TriggerLog>();
    auto& cup = Object(world, "cup", {-0.2f, 0, 0});
    Body(cup, true);
    Sphere(cup, 0.3f);
    auto& cupLog = cup.AddComponent<TriggerLog>();

    // Both contacts begin in this one step. The second must still be delivered after the first
    // callback has changed the scene.
    world.Step(0.02f);
    // The hook collected both before they heard of the contact.
    EXPECT_EQ(collector.collected, 2);
    EXPECT_FALSE(plate.ActiveInHierarchy());
    EXPECT_FALSE(cup.ActiveInHierarchy());
    EXPECT_TRUE(plateLog.entered.empty());
    EXPECT_TRUE(cupLog.entered.empty());
    EXPECT_EQ(world.System<Engine::PhysicsWorld>().TriggerContactCount(), 0u);
    // Only the hook's own collider is left, as deactivating an object takes its colliders out of
    // the physics.
    EXPECT_EQ(world.System<Engine::PhysicsWorld>().ColliderCount(), 1u);
}

TEST_F(TriggerTest, ACallbackThatDestroysItsObjectStopsTheDeliveryThere) {
    // The counter outlives a test, so a repeated run in the same process must start from zero.
    callsAfterDestroy = 0;
    auto& sensor = Object(world, "sensor", {0, 0, 0});
    Box(sensor, glm::vec3(1.0f), true);
    auto& sensorLog = sensor.AddComponent<TriggerLog>();
    auto& bomb = Object(world, "bomb", {0.2f, 0, 0});
    Body(bomb, true);
    Box(bomb, glm::vec3(0.5f));
    bomb.AddComponent<SelfDestroyer>();
    bomb.AddComponent<CountingLog>();

    world.Step(0.02f);
    EXPECT_EQ(sensorLog.entered.size(), 1u);  // the sensor side came first
    EXPECT_EQ(callsAfterDestroy, 0);
    // Gone as soon as the step returns, with no later clean-up needed.
    EXPECT_EQ(world.Find("bomb"), nullptr);
    EXPECT_EQ(world.System<Engine::PhysicsWorld>().ColliderCount(), 1u);
    world.Step(0.02f);
    // A further step must cope with the missing partner and add nothing. Only the size is
    // compared, since the logged pointer no longer leads to a live collider.
    EXPECT_EQ(sensorLog.entered.size(), 1u);
}

}  // namespace
