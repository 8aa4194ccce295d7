/*
 * Steps a small world by hand to check the components that move, scale and pulse an object, and
 * the one that reports its activation. Most tests create an inactive object, fill in the
 * component's fields, activate it and then compare the transform with values worked out from a
 * linear ease. Activation matters because the move components fix their end position at creation,
 * on the first activation. Running tweens live in the world's TweenManager under ids built from
 * the object's name, which is how a new tween replaces an older one and how tests find them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "Actions/DoOnToggle.h"
#include "Tweens/MoveOnEnable.h"
#include "Tweens/MoveTween.h"
#include "Tweens/ScaleOnEnable.h"
#include "Tweens/ScaleTween.h"
#include "Tweens/ScaleYoYoTween.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace {

using Engine::Ease;

// Objects are made inactive, given their component and authored values, then
// activated: the order in which content brings a scene object to life.
class TweenComponentsTest : public ::testing::Test {
protected:
    // A quarter second is exact in binary floating point, so four frames add up to exactly 1 s and
    // end positions can be compared with EXPECT_EQ.
    static constexpr float Dt = 0.25f;

    TweenComponentsTest() { world.GetLog().echo = false; }

    // The object is deactivated before the component is added, so nothing starts until the test
    // calls SetActive(true). A test that needs the object itself passes `made`; the world owns
    // both the object and the component.
    template <class T>
    T& Make(const std::string& name, Engine::GameObject** made = nullptr) {
        Engine::GameObject& object = world.CreateObject(name);
        object.SetActive(false);
        if (made) *made = &object;
        return object.AddComponent<T>();
    }

    void Frames(int count, float dt = Dt) {
        for (int i = 0; i < count; ++i) world.Step(dt);
    }

    Engine::World world{7};
    // Must stay below `world`, since members are initialized in the order of their declaration and
    // this one is taken from it.
    Engine::TweenManager& tweens = world.System<Engine::TweenManager>();
};

TEST_F(TweenComponentsTest, MoveOnEnableSlidesThePanelInOnEveryActivation) {
    Engine::GameObject* panel = nullptr;
    auto& move = Make<Tovara::Tweens::MoveOnEnable>("Panel", &panel);
    panel->GetTransform().SetLocalPosition({0, 2, 0});  // where it is authored to sit
    move.from = {0, -10, 0};
    move.duration = 1.0f;
    move.ease = Ease::Linear;
    int completed = 0;
    move.OnComplete.AddListener([&] { ++completed; });
    for (int activation = 1; activation <= 2; ++activation) {
        panel->SetActive(true);
        // The start position is applied by the activation itself, before any frame has run, so the
        // panel is not seen at its old place first.
        EXPECT_EQ(panel->GetTransform().LocalPosition(), glm::vec3(0, -10, 0));
        Frames(2);
        // Half of the 1 s move from -10 to 2 has passed: -10 + 0.5 * 12 = -4.
        EXPECT_FLOAT_EQ(panel->GetTransform().LocalPosition().y, -4.0f);
        Frames(2);
        EXPECT_EQ(panel->GetTransform().LocalPosition(), glm::vec3(0, 2, 0));
        EXPECT_EQ(completed, activation);
        panel->SetActive(false);
        // Moves the object while it is inactive. The second pass must still end at (0, 2, 0),
        // which shows that activating again does not read the end position anew.
        panel->GetTransform().SetLocalPosition({5, 5, 5});  // the end was fixed at creation
    }
    EXPECT_EQ(move._thisTransform, &panel->GetTransform());
    EXPECT_EQ(move._to, glm::vec3(0, 2, 0));
}

TEST_F(TweenComponentsTest, MoveTweenBeforeCreationDoesNothing) {
    Engine::GameObject* object = nullptr;
    auto& move = Make<Tovara::Tweens::MoveTween>("Arrow", &object);
    move.from = {3, 0, 0};
    move.duration = 1.0f;
    // The object has never been active, so the component has not been created and knows neither
    // its transform nor its end. The call must leave the position at 0 instead of jumping to
    // `from`, and must start no tween.
    move.DoMove();
    EXPECT_EQ(object->GetTransform().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenComponentsTest, MoveTweenWaitsItsDelayAndLoopsBackAndForthForever) {
    Engine::GameObject* object = nullptr;
    auto& move = Make<Tovara::Tweens::MoveTween>("Arrow", &object);
    object->GetTransform().SetLocalPosition({4, 0, 0});
    object->SetActive(true);
    move.from = {0, 0, 0};
    move.duration = 1.0f;
    move.delay = 0.5f;
    move.loop = true;
    move.ease = Ease::Linear;
    int completed = 0;
    move.OnComplete.AddListener([&] { ++completed; });
    move.DoMove();
    Engine::Transform& t = object->GetTransform();
    // The start value is applied at once and held through the 0.5 s delay, not first set when the
    // delay ends.
    EXPECT_EQ(t.LocalPosition().x, 0.0f);
    Frames(2);
    EXPECT_EQ(t.LocalPosition().x, 0.0f);
    Frames(3);  // 0.75 s into the move
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 3.0f);
    // The move out reaches 4 after 1 s, and a quarter of the way back gives 4 - 1 = 3, the same
    // value as before but in the other direction.
    Frames(2);  // 0.25 s into the way back
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 3.0f);
    Frames(40);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(tweens.IsTweening(&t));
    // The id is the object's name followed by "Move". The result is the number of tweens killed,
    // so 1 also shows that looping did not pile up further tweens.
    EXPECT_EQ(tweens.KillById("ArrowMove"), 1);
}

TEST_F(TweenComponentsTest, MoveTweenWithGivenValuesCallsTheGivenCallbackAndKeepsTheFields) {
    Engine::GameObject* object = nullptr;
    auto& move = Make<Tovara::Tweens::MoveTween>("Coin", &object);
    object->SetActive(true);
    move.duration = 5.0f;
    int authored = 0;
    int given = 0;
    move.OnComplete.AddListener([&] { ++authored; });
    // The arguments replace the fields for this one move and are not stored: duration stays 5 and
    // _to stays at the origin, where the object was created. The callback given here is called
    // instead of OnComplete.
    move.DoMove(0.5f, 0.0f, Ease::Linear, false, {1, 1, 1}, {3, 1, 1}, [&] { ++given; });
    EXPECT_EQ(object->GetTransform().LocalPosition(), glm::vec3(1, 1, 1));
    Frames(1);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().x, 2.0f);
    Frames(1);
    EXPECT_EQ(object->GetTransform().LocalPosition(), glm::vec3(3, 1, 1));
    EXPECT_EQ(given, 1);
    EXPECT_EQ(authored, 0);
    EXPECT_EQ(move.duration, 5.0f);
    EXPECT_EQ(move._to, glm::vec3(0));
    // Without a callback nothing is called on completion.
    move.DoMove(0.25f, 0.0f, Ease::Linear, false, {0, 0, 0}, {1, 0, 0});
    Frames(1);
    EXPECT_EQ(given, 1);
    EXPECT_EQ(authored, 0);
}

// Both objects are called "Twin" and so share one move id. The first stops at x = 1, a quarter of
// its way to 4, when the second starts; being killed does not count as completing, so only
// "second" is recorded.
TEST_F(TweenComponentsTest, StartingAMoveKillsTheMoveOfEveryObjectWithTheSameName) {
    Engine::GameObject* first = nullptr;
    Engine::GameObject* second = nullptr;
    auto& a = Make<Tovara::Tweens::MoveTween>("Twin", &first);
    auto& b = Make<Tovara::Tweens::MoveTween>("Twin", &second);
    first->GetTransform().SetLocalPosition({4, 0, 0});
    second->GetTransform().SetLocalPosition({0, 4, 0});
    first->SetActive(true);
    second->SetActive(true);
    std::vector<std::string> completed;
    for (auto* move : {&a, &b}) {
        move->duration = 1.0f;
        move->ease = Ease::Linear;
    }
    a.OnComplete.AddListener([&] { completed.push_back("first"); });
    b.OnComplete.AddListener([&] { completed.push_back("second"); });
    a.DoMove();
    Frames(1);
    EXPECT_FLOAT_EQ(first->GetTransform().LocalPosition().x, 1.0f);
    b.DoMove();
    Frames(6);
    EXPECT_FLOAT_EQ(first->GetTransform().LocalPosition().x, 1.0f);
    EXPECT_EQ(second->GetTransform().LocalPosition(), glm::vec3(0, 4, 0));
    EXPECT_EQ(completed, std::vector<std::string>{"second"});
}

// With punch set, `from` is the resting scale and `to` is the largest offset from it, not an end
// value. The scale therefore stays between 0.3 and 0.7 and finishes at 0.5.
TEST_F(TweenComponentsTest, ScaleTweenPunchSwingsAroundFromAndSettlesBack) {
    Engine::GameObject* object = nullptr;
    auto& scale = Make<Tovara::Tweens::ScaleTween>("Icon", &object);
    object->SetActive(true);
    scale.punch = true;
    scale.from = glm::vec3(0.5f);
    scale.to = glm::vec3(0.2f);
    scale.duration = 1.0f;
    scale.vibrato = 5;
    scale.elasticity = 1.0f;
    scale.ease = Ease::Linear;
    int completed = 0;
    scale.OnComplete.AddListener([&] { ++completed; });
    scale.DoScale();
    Engine::Transform& t = object->GetTransform();
    EXPECT_EQ(t.LocalScale(), glm::vec3(0.5f));
    float widest = 0;
    bool above = false;
    bool below = false;
    for (int frame = 0; frame < 60; ++frame) {
        world.Step(1.0f / 60);
        const glm::vec3 offset = t.LocalScale() - glm::vec3(0.5f);
        EXPECT_NEAR(offset.x, offset.y, 1e-6f);
        widest = std::max(widest, std::abs(offset.x));
        above = above || offset.x > 0.05f;
        below = below || offset.x < -0.05f;
    }
    EXPECT_LE(widest, 0.2f + 1e-6f);
    // Together with the check on both sides this rules out a punch that hardly moves or swings one
    // way only, which the upper bound alone would accept.
    EXPECT_GT(widest, 0.15f);
    EXPECT_TRUE(above && below);
    EXPECT_EQ(t.LocalScale(), glm::vec3(0.5f));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenComponentsTest, ScaleTweenScalesAfterItsDelayAndIsTaggedByName) {
    Engine::GameObject* object = nullptr;
    auto& scale = Make<Tovara::Tweens::ScaleTween>("Star", &object);
    object->SetActive(true);
    scale.from = glm::vec3(0);
    scale.to = glm::vec3(2);
    scale.duration = 0.5f;
    scale.delay = 0.25f;
    scale.ease = Ease::Linear;
    scale.DoScale();
    // Of the 0.5 s, the first 0.25 s is the delay; the rest is half of the scaling from 0 to 2,
    // hence 1.
    Frames(2);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(tweens.KillById("StarScale"), 1);
    // The given-values form replaces the running scale of the same name.
    int given = 0;
    scale.DoScale(
        0.25f, 0.0f, Ease::Linear, false, false, glm::vec3(1), glm::vec3(3), [&] { ++given; }, 0, 0.0f);
    // Starts before any frame has run, so the first call's tween is killed unfinished. The sum
    // tells the callbacks apart: 10 means only the second ran, while 11 would mean both did.
    scale.DoScale(
        0.25f, 0.0f, Ease::Linear, false, false, glm::vec3(1), glm::vec3(5), [&] { given += 10; }, 0, 0.0f);
    Frames(1);
    EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(5));
    EXPECT_EQ(given, 10);
}

TEST_F(TweenComponentsTest, ScaleOnEnableGrowsOnEveryActivationUnderAnIdWithTheSeed) {
    Engine::GameObject* badge = nullptr;
    auto& scale = Make<Tovara::Tweens::ScaleOnEnable>("Badge", &badge);
    scale.from = glm::vec3(0);
    scale.duration = 0.5f;
    scale.delay = 0.25f;
    scale.ease = Ease::Linear;
    int completed = 0;
    scale.OnComplete.AddListener([&] { ++completed; });
    badge->SetActive(true);
    Engine::Transform& t = badge->GetTransform();
    EXPECT_EQ(t.LocalScale(), glm::vec3(0));
    // 0.25 s of delay and 0.25 s of the 0.5 s growth give half of the final scale.
    Frames(2);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 0.5f);
    Frames(1);
    EXPECT_EQ(t.LocalScale(), glm::vec3(1));  // the default `to`
    EXPECT_EQ(completed, 1);
    badge->SetActive(false);
    badge->SetActive(true);
    EXPECT_EQ(t.LocalScale(), glm::vec3(0));
    const std::string id = "BadgeScale" + std::to_string(world.GetRandom().GetSeed());
    EXPECT_EQ(tweens.KillById(id), 1);
    // Killing the second growth must not report completion, so the count stays at the one from the
    // first activation.
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenComponentsTest, ScaleYoYoPulsesAndRestartsFromOneWhenReactivated) {
    Engine::GameObject* heart = nullptr;
    auto& pulse = Make<Tovara::Tweens::ScaleYoYoTween>("Heart", &heart);
    pulse.ease = Ease::Linear;
    Engine::Transform& t = heart->GetTransform();
    t.SetLocalScale(glm::vec3(3));
    heart->SetActive(true);
    // The pulse starts from 1 whatever scale the object had; the 3 set above is overwritten on
    // activation.
    EXPECT_EQ(t.LocalScale(), glm::vec3(1));
    Frames(3, 0.2f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.2f);
    Frames(1, 0.2f);
    // One leg takes 0.6 s, or three frames of 0.2 s, and spans 0.2, so each frame on the way back
    // takes off 0.2 / 3.
    EXPECT_NEAR(t.LocalScale().x, 1.2f - 0.2f / 3, 1e-5f);
    heart->SetActive(false);
    Frames(1, 0.2f);  // the pulse goes on while the object is inactive
    EXPECT_NEAR(t.LocalScale().x, 1.2f - 0.4f / 3, 1e-5f);
    heart->SetActive(true);  // mid-pulse: back to 1, one pulse only
    EXPECT_EQ(t.LocalScale(), glm::vec3(1));
    // The pulse that ran on while the object was inactive must be gone; two of them would write to
    // the same scale.
    EXPECT_EQ(tweens.ActiveCount(), 1);
    Frames(3, 0.2f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.2f);
    Frames(3, 0.2f);
    EXPECT_NEAR(t.LocalScale().x, 1.0f, 1e-5f);
}

TEST_F(TweenComponentsTest, DoOnToggleFiresOnActivationAndDeactivation) {
    Engine::GameObject* object = nullptr;
    auto& toggle = Make<Tovara::Actions::DoOnToggle>("Hint", &object);
    std::vector<std::string> calls;
    toggle.DoOnEnable.AddListener([&] { calls.push_back("on"); });
    toggle.DoOnDisable.AddListener([&] { calls.push_back("off"); });
    object->SetActive(true);
    object->SetActive(false);
    object->SetActive(true);
    // The list begins with "on" because Make deactivates the object before the component exists,
    // so that first deactivation is not reported.
    EXPECT_EQ(calls, (std::vector<std::string>{"on", "off", "on"}));
}

}  // namespace
