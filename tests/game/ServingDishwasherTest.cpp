// The dishwasher's hook cycle, its plate detector and the conveyor belt.
#include "Gameplay/Conveyor/ConveyorBelt.h"
#include "Gameplay/Dishwasher/DishwasherBehavior.h"
#include "Gameplay/Dishwasher/PlateDetector.h"
#include "ServingFixture.h"
#include "engine/render/MeshRenderer.h"

namespace Tovara {
namespace {

// The dishwasher stands on the path at x = 20 and its detector five units before it at x = 15. In
// nearly all the tests no plate travels there: the helpers call OnTriggerEnter by hand, so the
// moment of a contact is exact and nothing depends on the physics. The ride along the path has a
// test of its own further down.
class ServingDishwasherTest : public Testing::ServingFixture {
protected:
    // Where the first dish hangs, in the hook's own space. The stack test measures the other
    // dishes upwards from here.
    static constexpr glm::vec3 kFirstDish{0.0f, 0.5f, 0.2f};

    void AddTemplates() override {
        AddTemplate("DirtyDish", DishwasherBehavior::DirtyDishPrefabID, 8,
                    [](Engine::GameObject& dish) { dish.GetTransform().SetLocalScale(glm::vec3(0.9f)); });
    }

    // The rig is built after the base set-up because levelParent is null until then. The hook is a
    // child of the dishwasher and the first dish's point a child of the hook, so dishes hung there
    // move with the hook.
    void SetUp() override {
        ServingFixture::SetUp();
        Engine::GameObject& object = world->CreateObject("Dishwasher", levelParent);
        object.GetTransform().SetPosition({20.0f, 0.0f, 10.0f});
        object.AddComponent<Engine::BoxCollider>().isTrigger = true;
        dishwasher = &object.AddComponent<DishwasherBehavior>();
        Engine::GameObject& hook = world->CreateObject("Hook", &object.GetTransform());
        dishwasher->hookPart = &hook.GetTransform();
        Engine::GameObject& first = world->CreateObject("FirstPoint", &hook.GetTransform());
        first.GetTransform().SetLocalPosition(kFirstDish);
        dishwasher->firstPoint = &first.GetTransform();

        Engine::GameObject& detectorObject = world->CreateObject("PlateDetector", levelParent);
        detectorObject.GetTransform().SetPosition({15.0f, 0.0f, 10.0f});
        detectorObject.AddComponent<Engine::BoxCollider>().isTrigger = true;
        detector = &detectorObject.AddComponent<PlateDetector>();
        detector->dishwasherBehavior = dishwasher;
    }

    // The day is built, then played.
    void StartPlay() {
        // Restart puts the hook at rest and begins a cycle that waits for play, so it comes before
        // InGame is raised. The first cooldown then runs from the start of play.
        dishwasher->Restart();
        EventManager::OnGameStateChanged.Raise(GameState::InGame);
    }

    // The plate is parked at z = -5, far from the path at z = 10, so that it touches neither
    // trigger by itself. The eaten mark is set after the reset and so holds whatever the reset
    // does to it.
    PlateBehavior& LendPlate(bool eaten) {
        PlateBehavior& plate = *pool().GetFromPool(PlayerController::PlatePrefabID)->GetComponent<PlateBehavior>();
        plate.ResetBehavior(glm::vec3(0.0f, 0.0f, -5.0f));
        plate.SetIsEaten(eaten);
        return plate;
    }
    Engine::Collider& Contact(PlateBehavior& plate) { return *plate.Trigger()->MainCollider(); }
    // Lends a new plate per call and shows it to the detector alone. The plate stays lent, since
    // nothing here takes it back.
    void Announce(bool eaten) { detector->OnTriggerEnter(Contact(LendPlate(eaten))); }
    // Skips the detector, so a collected plate has not been announced. A test that needs the hook
    // down has to call Announce first and give it time.
    PlateBehavior& Collect(bool eaten) {
        PlateBehavior& plate = LendPlate(eaten);
        dishwasher->OnTriggerEnter(Contact(plate));
        return plate;
    }

    glm::vec3 HookAt() const { return dishwasher->hookPart->LocalPosition(); }
    // Exact comparison on purpose: while the hook travels, neither AtRest nor Lowered holds, so a
    // test can tell moving from arrived.
    bool AtRest() const { return HookAt() == DishwasherBehavior::_standLocalPos; }
    bool Lowered() const { return HookAt() == DishwasherBehavior::_hookLocalPos; }

    DishwasherBehavior* dishwasher = nullptr;
    PlateDetector* detector = nullptr;
};

TEST_F(ServingDishwasherTest, EachDayBeginsWithACooldownThatIgnoresAnnouncements) {
    SetDishwasherStep(1.0f, 3);
    dishwasher->Restart();
    // Two seconds are twice the cooldown. If it ran behind the menu, it would be over by now and
    // the announcement below would be taken.
    Seconds(2.0f);  // behind the menu the cycle waits for play
    Announce(true);
    EXPECT_FALSE(dishwasher->_plateIncoming);
    EventManager::OnGameStateChanged.Raise(GameState::InGame);
    Seconds(0.9f);
    EXPECT_TRUE(dishwasher->_inCooldown);
    // Comes 0.9 s into a cooldown of 1.0 s. It has to be dropped, not kept for later: at 1.4 s the
    // cooldown is over and the hook still rests.
    Announce(true);
    Seconds(0.5f);
    EXPECT_TRUE(AtRest());
    EXPECT_FALSE(dishwasher->_inCooldown);

    Announce(true);
    // Two frames are enough for the cycle to notice the announcement and for the hook to leave its
    // rest position.
    world->Step(kFrame);
    world->Step(kFrame);
    EXPECT_FALSE(AtRest());
    Seconds(0.3f);
    EXPECT_TRUE(Lowered());
}

TEST_F(ServingDishwasherTest, AFullStackRidesBackAndVanishesThenTheHookNeedsANewCooldown) {
    SetDishwasherStep(1.0f, 3);
    StartPlay();
    Seconds(1.1f);
    Announce(true);
    Seconds(0.4f);
    ASSERT_TRUE(Lowered());

    std::vector<PlateBehavior*> collected;
    for (int i = 0; i < 3; ++i) collected.push_back(&Collect(true));
    ASSERT_EQ(dishwasher->Plates().size(), 3u);
    // The dish objects are remembered here because Plates() is emptied once the hook is back, and
    // the test still has to see them switched off.
    std::vector<Engine::GameObject*> dishes;
    for (std::size_t i = 0; i < 3; ++i) {
        Engine::Transform* dish = dishwasher->Plates()[i];
        dishes.push_back(&dish->GetGameObject());
        EXPECT_EQ(dish->Parent(), dishwasher->hookPart);
        // Dishes are stacked 0.142 apart, so their local heights are 0.5, 0.642 and 0.784.
        const glm::vec3 expected = kFirstDish + glm::vec3(0.0f, 0.142f * static_cast<float>(i), 0.0f);
        EXPECT_NEAR(glm::length(dish->LocalPosition() - expected), 0.0f, 1e-5f) << i;
        // The template's scale of 0.9 has to survive the move from the pool to the hook.
        EXPECT_NEAR(dish->LossyScale().x, 0.9f, 1e-5f);
    }
    for (PlateBehavior* plate : collected) EXPECT_FALSE(plate->GetGameObject().ActiveSelf());  // off the path at once

    world->Step(kFrame);  // the cycle sees the full stack and sends the hook back
    // The dishes stay visible during the ride and vanish on arrival, which the checks after 0.25 s
    // and after a further 0.1 s enclose.
    Seconds(0.25f);
    EXPECT_FALSE(AtRest());
    for (Engine::GameObject* dish : dishes) EXPECT_TRUE(dish->ActiveSelf());
    Seconds(0.1f);
    EXPECT_TRUE(AtRest());
    for (Engine::GameObject* dish : dishes) EXPECT_FALSE(dish->ActiveSelf());
    EXPECT_TRUE(dishwasher->Plates().empty());

    EXPECT_TRUE(dishwasher->_inCooldown);
    Announce(true);
    // The cooldown counts from the moment the hook is sent back, not from its arrival. About 0.35
    // s of ride and these 0.8 s make 1.15 s, past the 1.0 s, so the next announcement is accepted.
    Seconds(0.8f);
    EXPECT_TRUE(AtRest());
    Announce(true);  // after the cooldown
    Seconds(0.4f);
    EXPECT_TRUE(Lowered());
}

TEST_F(ServingDishwasherTest, APlateWithItsItemSendsTheHookBackWithWhatItHolds) {
    SetDishwasherStep(0.5f, 5);
    StartPlay();
    Seconds(0.6f);
    Announce(false);  // nothing hangs on the hook yet: nothing happens
    Announce(true);
    Seconds(0.4f);
    ASSERT_TRUE(Lowered());
    // A full plate sends back a hook that holds something. This one is down but empty, so it stays
    // where it is.
    Announce(false);
    Seconds(0.1f);
    EXPECT_TRUE(Lowered());

    Collect(true);
    Collect(true);
    PlateBehavior& full = Collect(false);  // a plate with its item passes the dishwasher untouched
    // Two dishes of a possible five: the return that follows is caused by the full plate, not by a
    // full stack.
    EXPECT_EQ(dishwasher->Plates().size(), 2u);
    EXPECT_TRUE(full.GetGameObject().ActiveSelf());
    Announce(false);
    world->Step(kFrame);
    EXPECT_TRUE(dishwasher->_inCooldown);
    Seconds(0.35f);
    EXPECT_TRUE(AtRest());
    EXPECT_TRUE(dishwasher->Plates().empty());
}

TEST_F(ServingDishwasherTest, FullPlatesWhileTheHookGoesBackNeverKeepItDownThroughACooldown) {
    SetDishwasherStep(0.5f, 3);
    StartPlay();
    bool downInCooldown = false;
    const auto run = [&](float seconds) {
        // Steps frame by frame where Seconds would do, because a hook that is down in a cooldown
        // for a single frame has to be caught too.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            world->Step(kFrame);
            downInCooldown |= dishwasher->_inCooldown && Lowered();
        }
    };
    for (int cycle = 0; cycle < 3; ++cycle) {
        run(0.6f);
        Announce(true);
        run(0.4f);
        ASSERT_TRUE(Lowered()) << "cycle " << cycle;
        Collect(true);
        Announce(false);  // sends the hook back with its dish
        run(0.1f);
        // The dish hangs on the hook until it arrives, so these plates meet a hook that is not
        // empty. Their request must not outlive the ride, or it would disturb the next lowering.
        Announce(false);  // more full plates while it is on its way back
        Announce(false);
        run(0.3f);
        EXPECT_TRUE(AtRest()) << "cycle " << cycle;
        EXPECT_TRUE(dishwasher->Plates().empty());
    }
    EXPECT_FALSE(downInCooldown);
    // After the cooldown the hook comes down and stays down for its stack.
    run(0.6f);
    Announce(true);
    // Collected before the hook has begun to move. One dish of three is no reason to go back, so
    // the hook still comes down and waits; a request left over from the cycles above would show
    // here.
    Collect(true);
    run(0.5f);
    EXPECT_TRUE(Lowered());
    EXPECT_FALSE(dishwasher->_inCooldown);
    EXPECT_EQ(dishwasher->Plates().size(), 1u);
}

TEST_F(ServingDishwasherTest, AFullPlateNobodyWantsIsTakenOffLikeAnEmptyOne) {
    SetDishwasherStep(0.1f, 1);
    MakePlayer();
    StartDay({MakeCustomer({&itemB})}, 1);
    StartPlay();
    Seconds(0.2f);
    // The list holds items, not plates. A full plate is matched by the item it carries, so the
    // itemB plate below passes and the itemA plate is taken.
    player->unwantedPlates.push_back(&itemA);  // its customer left angry
    PlateBehavior& wanted = LendPlate(false);
    wanted.SetCurrentItem(&itemB);
    detector->OnTriggerEnter(Contact(wanted));
    EXPECT_FALSE(wanted.IsUnwanted());
    EXPECT_FALSE(dishwasher->_plateIncoming);

    PlateBehavior& unwanted = LendPlate(false);
    unwanted.SetCurrentItem(&itemA);
    detector->OnTriggerEnter(Contact(unwanted));
    EXPECT_TRUE(unwanted.IsUnwanted());
    EXPECT_TRUE(dishwasher->_plateIncoming);  // announced like an empty plate
    // The match uses up its entry: one angry customer's item makes one plate unwanted, and a later
    // itemA plate would count as wanted again.
    EXPECT_TRUE(player->unwantedPlates.empty());
    Seconds(0.4f);
    dishwasher->OnTriggerEnter(Contact(wanted));  // still wanted: it rides on
    EXPECT_TRUE(wanted.GetGameObject().ActiveSelf());
    dishwasher->OnTriggerEnter(Contact(unwanted));
    EXPECT_FALSE(unwanted.GetGameObject().ActiveSelf());
    EXPECT_EQ(dishwasher->Plates().size(), 1u);
}

// The fragments of a broken plate fly about the room; one that reaches the
// detector or the dishwasher is not a plate coming along the path.
TEST_F(ServingDishwasherTest, FragmentsOfABrokenPlateNeitherMoveTheHookNorBecomeDishes) {
    SetDishwasherStep(0.5f, 5);
    StartPlay();
    // Waits out the 0.5 s cooldown, so that an announcement ignored below is ignored because the
    // plate is broken.
    Seconds(0.6f);
    for (const bool eaten : {true, false}) {
        PlateBehavior& broken = LendPlate(eaten);
        broken.OnCrack();
        detector->OnTriggerEnter(Contact(broken));
        EXPECT_FALSE(dishwasher->_plateIncoming) << "eaten " << eaten;
    }
    Announce(true);
    Seconds(0.4f);
    ASSERT_TRUE(Lowered());
    // One dish has to hang there, since a full plate leaves an empty hook alone. Without it the
    // second loop's full case would prove nothing.
    Collect(true);

    for (const bool eaten : {true, false}) {
        PlateBehavior& broken = LendPlate(eaten);
        broken.OnCrack();
        detector->OnTriggerEnter(Contact(broken));
        dishwasher->OnTriggerEnter(Contact(broken));
        world->Step(kFrame);
        EXPECT_TRUE(Lowered()) << "eaten " << eaten;  // a full plate would send the hook back
        EXPECT_FALSE(dishwasher->_inCooldown) << "eaten " << eaten;
        EXPECT_EQ(dishwasher->Plates().size(), 1u) << "eaten " << eaten;
        EXPECT_TRUE(broken.GetGameObject().ActiveSelf()) << "eaten " << eaten;  // still flying until it is pooled
    }
}

TEST_F(ServingDishwasherTest, ARestartPutsTheHookAtRestAndStartsOverFromWaitingForPlay) {
    SetDishwasherStep(0.2f, 3);
    StartPlay();
    Seconds(0.3f);
    Announce(true);
    Collect(true);
    world->Step(kFrame);
    ASSERT_FALSE(AtRest());
    EventManager::OnGameStateChanged.Raise(GameState::Menu);
    dishwasher->Restart();  // the next build
    EXPECT_TRUE(AtRest());
    EXPECT_TRUE(dishwasher->Plates().empty());
    // Five times the cooldown, but the state is still Menu, so the new cycle has not begun to
    // count.
    Seconds(1.0f);
    EXPECT_TRUE(AtRest());
    EXPECT_TRUE(dishwasher->_inCooldown);
}

TEST_F(ServingDishwasherTest, PlatesRidingThePathAreAnnouncedAndCollected) {
    SetDishwasherStep(0.1f, 1);
    StartPlay();
    Seconds(0.2f);
    MakePlayer();
    StartDay({MakeCustomer({&itemA})}, 1);
    PlateBehavior& plate = *player->CurrentPlate();
    plate.SetIsEaten(true);  // eaten on the way
    Tap();
    // Path from x = 0 to 40 at z = 10: the detector stands at x = 15, the dishwasher at 20.
    int frames = 0;
    bool loweredBeforeArrival = false;
    // The limit of 300 frames ends the loop when the plate is not collected, so that a failure is
    // reported and the test does not hang.
    while (plate.GetGameObject().ActiveSelf() && frames < 300) {
        // Read before the step, so it tells of frames in which the plate was still riding. From
        // detector to dishwasher there are 5 units at 8 per second, 0.625 s for the hook to come
        // down.
        loweredBeforeArrival |= Lowered();
        world->Step(kFrame);
        ++frames;
    }
    EXPECT_FALSE(plate.GetGameObject().ActiveSelf());
    EXPECT_TRUE(loweredBeforeArrival);
    // 0.2 s from the hand to the start of the path, then 19 units at 8 per second: 2.575 s in all.
    // Contact comes one unit before the dishwasher's centre, as the plate's collider reaches half
    // a unit ahead of its own.
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, 0.2f + 19.0f / 8.0f, 0.1f);
    ASSERT_EQ(dishwasher->Plates().size(), 1u);
    Seconds(0.4f);  // one dish fills this hook: it rides back and empties
    EXPECT_TRUE(AtRest());
    EXPECT_TRUE(dishwasher->Plates().empty());
}

TEST_F(ServingDishwasherTest, TheBeltScrollsWithTheTotalTimeAtThePlatesSpeed) {
    Engine::GameObject& beltObject = world->CreateObject("Belt", levelParent);
    auto& renderer = beltObject.AddComponent<Engine::MeshRenderer>();
    beltObject.AddComponent<ConveyorBelt>();
    Seconds(1.0f);
    const double t = world->GetTime().Time();
    EXPECT_NEAR(renderer.GetMaterial().mainTextureOffset.y, 8.0 * t, 1e-3);
    EXPECT_EQ(renderer.GetMaterial().mainTextureOffset.x, 0.0f);
    // The belt must scroll a material of its own. Writing to the shared one would move the texture
    // of whatever else uses it.
    EXPECT_FALSE(renderer.SharedMaterial() && &renderer.GetMaterial() == renderer.SharedMaterial().get());
    game->InputManager().SetTap(true);
    game->InputManager().timer = 10.0f;
    world->Step(kFrame);
    // The offset is speed times total time, not a sum over frames. At about one second the change
    // from 8 to 10 therefore moves it from about 8 to about 10 within a single frame.
    EXPECT_NEAR(renderer.GetMaterial().mainTextureOffset.y, 10.0 * world->GetTime().Time(), 1e-3);
}

}  // namespace
}  // namespace Tovara
