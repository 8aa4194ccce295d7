/*
 * Builds a small restaurant in code, restarts it in the middle of a day and checks that routines,
 * waits and lent pool copies match those of a fresh day. SetUp authors templates, menu and level,
 * then BeforeLevelsStartup sets the customer timing before the managers start. The test takes a
 * Footprint one frame into play, makes the day busy, restarts through Play() and takes a second
 * one at the same moment. Because both are taken equally far into a day, a difference means
 * something of the old day was left over.
 */
#include <gtest/gtest.h>

#include "Data/Object/OSplineData.h"
#include "Data/Object/OTransformData.h"
#include "Gameplay/Customer/CustomerBehavior.h"
#include "Gameplay/Customer/SitPoint.h"
#include "Gameplay/Item/ItemBehavior.h"
#include "Gameplay/Plate/PlateBehavior.h"
#include "Gameplay/Player/PlayerController.h"
#include "Gameplay/Player/PlayerStamina.h"
#include "LevelsFixture.h"
#include "Managers/CustomerManager.h"
#include "Managers/DataManager.h"
#include "Managers/DynamicText.h"
#include "Util/Constants.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Text3D.h"
#include "engine/spline/SplineComputer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Tovara {
namespace {

using Testing::LevelsFixture;

// A whole restaurant made in code: the player, the serving path, three seats,
// customer bodies and looks, their effects and the floating text.
class RestartTest : public LevelsFixture {
protected:
    // Template ids, which the level record uses to name its objects. Take() counts copies by id,
    // so they must differ from each other and from the plate and customer ids.
    static constexpr int kPlayer = 1, kPath = 2, kSeat = 50, kLook = 600, kSoup = 20;

    void SetUp() override {
        LevelsFixture::SetUp();
        currencyAssets.push_back(Currency{CurrencyType::Money, "coin"});
        staminaSteps.emplace_back();
        AddTemplate(kPlayer, 1, [](Engine::GameObject& o) {
            o.AddComponent<PlayerController>();
            o.AddComponent<PlayerStamina>();
        });
        // The right side of an assignment is evaluated first, so the SplineComputer is added
        // before the OSplineData that points to it.
        AddTemplate(kPath, 1, [](Engine::GameObject& o) {
            o.AddComponent<OSplineData>().computer = &o.AddComponent<Engine::SplineComputer>();
        });
        AddTemplate(PlayerController::PlatePrefabID, 6, [](Engine::GameObject& o) { o.AddComponent<PlateBehavior>(); });
        AddTemplate(kSoup, 6, [](Engine::GameObject& o) { o.AddComponent<ItemBehavior>(); });
        // The level below lists kSeat three times, matching the 3 given here.
        AddTemplate(kSeat, 3, [](Engine::GameObject& o) { BuildSeat(o, 5.0f, 2); });
        AddTemplate(CustomerManager::BehaviorPrefabID, 6, [](Engine::GameObject& o) {
            auto& agent = o.AddComponent<Engine::NavMeshAgent>();
            agent.speed = 2.0f;
            auto& collider = o.AddComponent<Engine::SphereCollider>();
            collider.isTrigger = true;
            auto& customer = o.AddComponent<CustomerBehavior>();
            customer.agent = &agent;
            customer.eatCollider = &collider;
            customer.maxDuration = 30.0f;
        });
        AddTemplate(kLook, 6, [](Engine::GameObject& o) {
            auto& animator = o.AddComponent<Engine::Animator>();
            using K = Constants::AnimationKeys::Customer;
            // All six states share the Idle motion kind and differ only by name. The loop runs
            // over pointers so that no string is copied.
            for (const std::string* name : {&K::Waving, &K::Waving2, &K::Walking, &K::Angry, &K::Eat, &K::HipHopDancing})
                animator.AddState(*name, Engine::MotionKind::Idle);
            o.GetWorld().CreateObject("EatHand", &o.GetTransform());
        });
        AddVisitTemplates(2);
        // Soup holds the whole menu weight of 100, so there is no other dish to order.
        AddItemStep(0, 0, 0, {{&AddItem(10, kSoup), 100}}, 8);
        Level& level = AddLevel(0, {kPlayer, kPath, kSeat, kSeat, kSeat});
        // Entries follow the id list given to AddLevel: index 1 is the path and indices 2 to 4 are
        // the seats.
        level.levelData[1].splineData = SplineData({{0, 0, 4}, {12, 0, 4}});
        // Places the seats at x = 0, 4 and 8, two units beyond the path's z of 4.
        for (int i = 0; i < 3; ++i) level.levelData[static_cast<std::size_t>(2 + i)].transformData.position = {4.0f * i, 0, 6};
    }
    void BeforeLevelsStartup() override {
        game->DataManager().SetData("TutorialPlayed", "YES");
        CustomerManager& customers = game->CustomerManager();
        // Both ends of the range are kLook, which leaves a single look to choose.
        customers.customerIDRange = {kLook, kLook};
        // With the minimum equal to the maximum the waits are fixed, so spawn times do not depend
        // on the random state.
        customers.minWaitAfterNewGameStarted = customers.maxWaitAfterNewGameStarted = 0.5f;
        customers.minWaitBetweenSpawns = customers.maxWaitBetweenSpawns = 0.3f;
        EventManager::OnGameStateChanged.Subscribe(this, [this](GameState s) {
            if (s == GameState::Win || s == GameState::Fail) ++results;
        });
    }

    // Menu has to come first: it is the state in which a level is built, and InGame then starts
    // the day in it.
    void Play() {
        EventManager::OnGameStateChanged.Raise(GameState::Menu);
        EventManager::OnGameStateChanged.Raise(GameState::InGame);
    }
    // Waits 30 frames, half a second, after the tap so that its effects can play out.
    void Tap() {
        world->GetInput().QueueTap({540.0f, 900.0f});
        Steps(30);
    }
    // What a day leaves running and lent, taken one frame into play.
    struct Footprint {
        std::size_t routines, waits, lent, plates, bodies;
        bool operator==(const Footprint&) const = default;
    };
    // Each comparison yields 0 or 1, so the sums count the lent copies that carry that id.
    Footprint Take() {
        std::size_t plates = 0, bodies = 0;
        for (int id : LentIds()) {
            plates += id == PlayerController::PlatePrefabID;
            bodies += id == CustomerManager::BehaviorPrefabID;
        }
        return {world->GetRoutines().Count(), world->GetWaits().Count(), Levels().currentObjects.size(), plates, bodies};
    }
    // Every copy that is out is active and every idle one inactive.
    void ExpectPoolConsistent() {
        for (OPrefabInfo* copy : Pool().Copies())
            EXPECT_EQ(copy->GetGameObject().ActiveSelf(), !copy->IsPooled()) << copy->GetGameObject().Name();
        // Catches a copy that is lost or counted twice: of 20 copies with 8 lent, exactly 12 must
        // be idle.
        EXPECT_EQ(Pool().IdleCount() + Levels().currentObjects.size(), Pool().Copies().size());
    }

    // Win and Fail states raised so far; a day cut short must leave it at 0.
    int results = 0;
};

TEST_F(RestartTest, ARestartInTheMiddleOfADayLeavesNothingOfTheOldDayBehind) {
    BootLevels();
    EventManager::OnGameStateChanged.Raise(GameState::InGame);
    world->Step(kFrame);
    const Footprint fresh = Take();
    EXPECT_EQ(fresh.plates, 1u);
    EXPECT_GE(fresh.bodies, 1u);

    // Mid-day: walking customers, plates out and a next-plate wait pending.
    Steps(60);
    for (int i = 0; i < 3; ++i) Tap();
    // Steps one frame here instead of the 30 in Tap(), so the restart arrives while the wait
    // started by this tap is still pending.
    world->GetInput().QueueTap({540.0f, 900.0f});
    world->Step(kFrame);
    // If the busy day had lent no more than the fresh one, the checks below would prove nothing,
    // so the test stops here.
    ASSERT_GT(Take().lent, fresh.lent);

    // The same seed state is not needed: a restart must look like a fresh day.
    world->GetRandom().Seed(7);
    Play();
    world->Step(kFrame);
    const Footprint restarted = Take();
    EXPECT_EQ(restarted.plates, 1u);
    // Compared with the manager's own list and not with fresh.bodies: a body still lent but no
    // longer tracked would make the two differ.
    EXPECT_EQ(restarted.bodies, game->CustomerManager().CurrentBehaviors().size());
    EXPECT_EQ(restarted.routines, fresh.routines);
    EXPECT_EQ(restarted.waits, fresh.waits);
    ExpectPoolConsistent();
    EXPECT_EQ(Levels().CurrentPlayer()->sendCount, 0);

    // Nothing of the old day acts later: no second plate in hand, no result.
    Steps(120);
    // Two seconds have passed, longer than the spawn waits set above, so a wait surviving from the
    // old day has had time to act.
    EXPECT_EQ(Take().plates, 1u);
    EXPECT_EQ(results, 0);
    ExpectPoolConsistent();
}

}  // namespace
}  // namespace Tovara
