// A seated customer's patience, anger and angry departure, its seat pose, the
// order display and the patience bar's colour.
#include <gtest/gtest.h>

#include <deque>
#include <glm/gtx/norm.hpp>
#include <string>
#include <vector>

#include "CustomersFixture.h"
#include "RecordedSounds.h"
#include "UI/UIs/TutorialUI.h"

namespace Tovara {
namespace {

using Keys = Constants::AnimationKeys::Customer;

class CustomersPatienceTest : public Testing::CustomersFixture {
protected:
    void BeforeStartup() override {
        CustomersFixture::BeforeStartup();
        heard.Install(*world, *game, {AudioManager::AngrySound});
    }
    Testing::RecordedSounds heard;
    // One customer seated on the only seat, in play.
    CustomerBehavior& SeatOne(Customer customer) {
        StartDay({std::move(customer)});
        Play();
        return *Seated().at(0);
    }
    // The pooled effect of that template parented under `body`, if any.
    static OPrefabInfo* EffectOn(CustomerBehavior& body, int id) {
        for (Engine::Transform* child : body.GetTransform().Children())
            if (auto* info = child->GetGameObject().GetComponent<OPrefabInfo>(); info && info->prefabID == id)
                return info;
        return nullptr;
    }
};

TEST_F(CustomersPatienceTest, PatienceTurnsAngryAtHalfRunsOutAndTheCustomerLeavesTwoSecondsLater) {
    seats = 1;
    BootCustomers();
    CustomerBehavior& c = SeatOne(Make({itemA, itemB}));
    SitPoint& seat = *Seats()[0];
    ASSERT_FLOAT_EQ(c.maxDuration, 20.0f);
    const std::size_t idleBodies = Pool().IdleCount(CustomerManager::BehaviorPrefabID);

    Steps(Seconds(5));
    EXPECT_NEAR(seat.fillImage->fillAmount, 0.75f, 0.01f);
    Steps(Seconds(5) - 3);
    EXPECT_FALSE(c.Angry());
    EXPECT_EQ(EffectOn(c, CustomerBehavior::kAngryEffectID), nullptr);
    Steps(6);
    EXPECT_TRUE(c.Angry());
    OPrefabInfo* angry = EffectOn(c, CustomerBehavior::kAngryEffectID);
    ASSERT_NE(angry, nullptr);
    EXPECT_EQ(angry->GetTransform().LocalPosition(), glm::vec3(0.0f, 8.5f, 1.0f));
    EXPECT_EQ(State(c), Keys::Angry);

    Steps(Seconds(10));
    EXPECT_FLOAT_EQ(c.currentDuration, 0.0f);
    EXPECT_FLOAT_EQ(seat.fillImage->fillAmount, 0.0f);
    // Still seated, shown and servable for two more seconds.
    Steps(Seconds(2) - 6);
    EXPECT_TRUE(c.IsSitting());
    EXPECT_TRUE(seat.isFull);
    EXPECT_EQ(heard.Plays(AudioManager::AngrySound), 0);
    EXPECT_TRUE(Shown(seat));
    EXPECT_EQ(Seated().size(), 1u);
    Steps(8);
    EXPECT_FALSE(c.IsSitting());
    EXPECT_FALSE(seat.isFull);
    EXPECT_EQ(seat.sitting, nullptr);
    EXPECT_FALSE(Shown(seat));
    EXPECT_TRUE(Seated().empty());
    EXPECT_EQ(State(c), Keys::Walking);
    EXPECT_NE(EffectOn(c, CustomerBehavior::kLeaveEffectID), nullptr);
    EXPECT_EQ(heard.Plays(AudioManager::AngrySound), 1);  // the angry departure is heard
    EXPECT_EQ(Levels().CurrentEarnedDollar(), 0);

    // Back at the entrance it goes into the pool with its look; the effect
    // still playing stays behind in the restaurant instead.
    OPrefabInfo* leave = EffectOn(c, CustomerBehavior::kLeaveEffectID);
    ASSERT_TRUE(StepUntil([&] { return !c.GetGameObject().ActiveSelf(); }, Seconds(3)));
    EXPECT_EQ(Pool().IdleCount(CustomerManager::BehaviorPrefabID), idleBodies + 1);
    EXPECT_TRUE(leave->GetGameObject().ActiveInHierarchy());
    EXPECT_NE(leave->GetTransform().Parent(), &c.GetTransform());
}

TEST_F(CustomersPatienceTest, PatienceStandsStillOutsidePlayAndRunsOnFromWhereItStood) {
    seats = 1;
    BootCustomers();
    CustomerBehavior& c = SeatOne(Make({itemA}));
    Steps(Seconds(4));
    // About 16 of the 20 seconds are left here, so the bar should stay near 0.8 in each of the
    // stopped states.
    const float before = c.currentDuration;
    // Only the recorded state changes: the win or fail screen is up.
    for (GameState screen : {GameState::Fail, GameState::Win, GameState::Menu}) {
        // The game is told directly instead of through the event. Raising Menu as StartDay does
        // would rebuild the day and take this customer away.
        game->OnStateChanged(screen);
        Steps(Seconds(3));
        EXPECT_FLOAT_EQ(c.currentDuration, before);
        EXPECT_FLOAT_EQ(Seats()[0]->fillImage->fillAmount, before / c.maxDuration);
    }
    game->OnStateChanged(GameState::InGame);
    Steps(Seconds(1));
    // The tolerance is smaller than one frame of 1/60 s, so even a single frame counted while play
    // was stopped would fail here.
    EXPECT_NEAR(c.currentDuration, before - 1.0f, 0.01f);
}

TEST_F(CustomersPatienceTest, PatienceStandsStillWhileATutorialCardHoldsTheTaps) {
    seats = 1;
    BootCustomers();
    TutorialUI& tutorial = world->CreateObject("Tutorial").AddComponent<TutorialUI>();
    game->UIManager().tutorialUI = &tutorial;
    game->LevelManager().SetTutorialPlayed(false);
    CustomerBehavior& c = SeatOne(Make({itemA}));  // as after a failed first day: play runs under a card
    tutorial.tutorialActive = true;
    const float before = c.currentDuration;
    Steps(Seconds(5));
    EXPECT_FLOAT_EQ(c.currentDuration, before);
    tutorial.tutorialActive = false;  // dismissed
    Steps(Seconds(1));
    EXPECT_NEAR(c.currentDuration, before - 1.0f, 0.01f);
}

TEST_F(CustomersPatienceTest, ASeatedCustomerIsKeptOnItsSeat) {
    seats = 1;
    BootCustomers();
    CustomerBehavior& c = SeatOne(Make({itemA}));
    SitPoint& seat = *Seats()[0];
    c.GetTransform().SetPosition(seat.GetTransform().Position() + glm::vec3(1.0f, 0.0f, 0.0f));
    c.GetTransform().SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    Steps(1);
    EXPECT_EQ(c.GetTransform().Rotation(), seat.GetTransform().Rotation());
    EXPECT_TRUE(c.Agent()->HasPath());
    EXPECT_LT(glm::distance2(c.Agent()->Destination(), seat.GetTransform().Position()), 1e-8f);
    ASSERT_TRUE(StepUntil([&] {
        return glm::distance2(c.GetTransform().Position(), seat.GetTransform().Position()) < 1e-10f;
    }, Seconds(1)));
    EXPECT_EQ(c.GetTransform().Rotation(), seat.GetTransform().Rotation());

    // Settled, the pose is not checked again until something moves: the seat
    // turning, or the body turned by other code, is still matched a frame later.
    Steps(3);
    seat.GetTransform().SetRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    Steps(1);
    EXPECT_EQ(c.GetTransform().Rotation(), seat.GetTransform().Rotation());
    Steps(3);
    c.GetTransform().SetRotation(glm::angleAxis(2.0f, glm::vec3(0, 1, 0)));
    Steps(1);
    EXPECT_EQ(c.GetTransform().Rotation(), seat.GetTransform().Rotation());
}

TEST_F(CustomersPatienceTest, TheBarIsColouredByItsFillEveryFrameAlsoWhileHidden) {
    seats = 2;
    BootCustomers();
    SitPoint& seat = *Seats()[1];
    seat.ShowDisplay(false);
    struct Case {
        int maxFill;
        float fill;
        glm::vec4 color;
    };
    // Green is the fill divided by maxFill and red is the rest: a fill of 1 with maxFill 2 gives
    // 0.5 of each, and an empty bar is pure red whatever its maxFill.
    for (const Case& k : {Case{1, 0.25f, {0.75f, 0.25f, 0.0f, 1.0f}}, Case{1, 1.0f, {0.0f, 1.0f, 0.0f, 1.0f}},
                          Case{2, 1.0f, {0.5f, 0.5f, 0.0f, 1.0f}}, Case{4, 0.0f, {1.0f, 0.0f, 0.0f, 1.0f}}}) {
        seat.maxFill = k.maxFill;
        seat.fillImage->fillAmount = k.fill;
        Steps(1);
        const glm::vec4 got = seat.fillImage->Color();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], k.color[i], 1e-5f) << k.maxFill << " " << k.fill;
    }
}

// The display, built from orders of items with chosen ids.
class CustomersDisplayTest : public CustomersPatienceTest {
protected:
    // Both numbers are set before the base set-up, which registers the seat template that reads
    // slotsPerSeat.
    void SetUp() override {
        slotsPerSeat = 3;
        seats = 1;
        CustomersPatienceTest::SetUp();
    }
    const Item* ItemWithId(int id) {
        // A deque keeps earlier items at their addresses as it grows, so the pointers handed out
        // stay valid. The running number in the icon tells apart two items with the same id.
        Item& item = menu.emplace_back();
        item.id = id;
        item.prefabId = kFoodID;
        item.icon = "icon" + std::to_string(id) + "#" + std::to_string(menu.size());
        return &item;
    }
    // What the seat shows: per visible slot, its sprite and its count label ("" when hidden).
    std::vector<std::pair<std::string, std::string>> Display(const SitPoint& seat) {
        std::vector<std::pair<std::string, std::string>> shown;
        for (Engine::Image* slot : seat.orderImages) {
            if (!slot->GetGameObject().ActiveSelf()) continue;
            Engine::GameObject& label = slot->GetTransform().GetChild(0)->GetGameObject();
            shown.emplace_back(slot->sprite, label.ActiveSelf() ? label.GetComponent<Engine::Text3D>()->text : "");
        }
        return shown;
    }
    std::deque<Item> menu;
};

TEST_F(CustomersDisplayTest, OrdersAreGroupedByItemMostWantedFirstWithTiesInFirstOrder) {
    BootCustomers();
    struct Case {
        std::vector<int> ids;
        std::vector<std::pair<int, std::string>> expected;  // id of the icon's item, count label
    };
    // In the first case 3 is ordered three times, 7 twice and 1 once, and a single order gets no
    // number. In the second both ids come twice, so 7 leads because it was ordered first.
    const std::vector<Case> cases = {
        {{3, 7, 3, 1, 7, 3}, {{3, "3"}, {7, "2"}, {1, ""}}},
        {{7, 3, 3, 7}, {{7, "2"}, {3, "2"}}},
        {{5, 5, 5}, {{5, "3"}}},
        {{9}, {{9, ""}}},
        {{1, 2, 3, 4}, {{1, ""}, {2, ""}, {3, ""}}},  // more items than slots: the first ones are shown
        {{}, {}},
    };
    for (const Case& k : cases) {
        std::vector<const Item*> order;
        for (int id : k.ids) order.push_back(ItemWithId(id));
        Customer record;
        for (const Item* item : order) record.orders.emplace_back(item);
        record.orderCount = static_cast<int>(order.size());
        StartDay({record});
        SitPoint& seat = *Seats()[0];
        std::vector<std::pair<std::string, std::string>> expected;
        for (const auto& [id, label] : k.expected) {
            // The icon of the first ordered item with that id.
            const auto first = std::find_if(order.begin(), order.end(), [id = id](const Item* i) { return i->id == id; });
            // Every expected id occurs in its order, so the search always finds one. In the first
            // case id 7 must show "icon7#2", from the second order, and not "icon7#5".
            expected.emplace_back((*first)->icon, label);
        }
        EXPECT_EQ(Display(seat), expected) << "case of " << k.ids.size() << " orders";
    }
}

}  // namespace
}  // namespace Tovara
