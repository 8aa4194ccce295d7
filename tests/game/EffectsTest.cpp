/*
 * Checks that effects start on the right state change or call and end up stopped or back in the
 * pool. Each test boots the levels on the templates from SetUp, then drives an effect through the
 * state event, the effects manager or the pool, and moves time only by stepping frames. At 60
 * frames a second a frame count is a duration, so most checks sit just before or just after an
 * effect's end.
 */
#include <gtest/gtest.h>

#include "FloatingTextTemplate.h"
#include "LevelsFixture.h"
#include "Managers/DynamicText.h"
#include "Managers/VfxManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Text3D.h"

namespace Tovara {
namespace {

// Confetti on the game manager's object, an effect template 800 and the
// floating text -1, all built in code.
class EffectsTest : public Testing::LevelsFixture {
protected:
    void SetUp() override {
        LevelsFixture::SetUp();
        AddTemplate(800, 2, [](Engine::GameObject& o) { o.AddComponent<Engine::ParticleSystem>(); });
        AddTemplate(DynamicText::PrefabID, 2, Testing::BuildFloatingText);
        AddTemplate(10, 1);
        AddItemStep(0, 0, 0, {{&AddItem(5, 10), 100}});
        AddLevel(0, {});
    }
    void BeforeLevelsStartup() override {
        auto& confetti = world->CreateObject("Confetti").AddComponent<Engine::ParticleSystem>();
        // Off so that only the win can start the confetti. Looping is on so that it cannot run out
        // by itself, and the stop seen later must come from a state change.
        confetti.playOnAwake = false;
        confetti.looping = true;
        confetti.rateOverTime = 50.0f;
        game->VfxManager().confettiFx = &confetti;
    }
    Engine::ParticleSystem& Confetti() { return *game->VfxManager().confettiFx; }
};

TEST_F(EffectsTest, WinningPlaysConfettiAndTheNextDayClearsIt) {
    BootLevels();
    EventManager::OnGameStateChanged.Raise(GameState::InGame);
    EventManager::OnGameStateChanged.Raise(GameState::Win);
    Steps(30);
    EXPECT_TRUE(Confetti().IsPlaying());
    EXPECT_GT(Confetti().ParticleCount(), 0u);
    EventManager::OnGameStateChanged.Raise(GameState::Menu);
    EventManager::OnGameStateChanged.Raise(GameState::InGame);
    EXPECT_FALSE(Confetti().IsPlaying());
    EXPECT_EQ(Confetti().ParticleCount(), 0u);
    EventManager::OnGameStateChanged.Raise(GameState::Fail);
    EXPECT_FALSE(Confetti().IsPlaying());
}

TEST_F(EffectsTest, AnEffectGoesBackToThePoolAfterItsTime) {
    BootLevels();
    const std::size_t idle = Pool().IdleCount(800);
    OPrefabInfo* effect = game->VfxManager().GetParticleById(800, 2.0f);
    EXPECT_TRUE(effect->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(Pool().IdleCount(800), idle - 1);
    // Two seconds at 60 frames a second are 120 frames: after 119 the effect is still out, and one
    // more returns it.
    Steps(119);
    EXPECT_TRUE(effect->GetGameObject().ActiveInHierarchy());
    Steps(1);
    EXPECT_FALSE(effect->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(Pool().IdleCount(800), idle);
}

TEST_F(EffectsTest, AnEffectReturnedByALevelClearCannotReturnItsNextLending) {
    BootLevels();
    OPrefabInfo* effect = game->VfxManager().GetParticleById(800, 2.0f);
    EventManager::OnGameStateChanged.Raise(GameState::Menu);  // the clear returns it
    EXPECT_FALSE(effect->GetGameObject().ActiveInHierarchy());
    Steps(60);
    OPrefabInfo* again = nullptr;
    // The template was added with two copies and the pool may hand out the other one first, so a
    // second draw is allowed to reach the same object.
    for (int i = 0; i < 2 && again != effect; ++i) again = game->VfxManager().GetParticleById(800, 5.0f);
    ASSERT_EQ(again, effect);
    Steps(90);  // past the first lending's two seconds
    EXPECT_TRUE(effect->GetGameObject().ActiveInHierarchy());
}

TEST_F(EffectsTest, APayTextRisesFadesAndIsBackInThePoolAfterOneSecond) {
    BootLevels();
    auto* text = Pool().GetFromPool(DynamicText::PrefabID)->GetComponent<DynamicText>();
    text->Play("+$25", {0, 1, 0, 1}, {2, 8, 0}, {0, 0, 0}, 13.0f);
    EXPECT_EQ(text->textLabel->text, "+$25");
    EXPECT_FLOAT_EQ(text->textLabel->fontSize, 13.0f);
    EXPECT_FLOAT_EQ(text->GetTransform().Position().y, 8.0f);
    Steps(30);
    EXPECT_GT(text->GetTransform().Position().y, 8.0f);
    EXPECT_LT(text->textLabel->color.a, 1.0f);
    // 30 + 31 frames make 61, one past the full second, which leaves room for rounding in the
    // summed frame times.
    Steps(31);
    EXPECT_FALSE(text->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(Pool().IdleCount(DynamicText::PrefabID), 2u);
}

TEST_F(EffectsTest, PlayingATextAgainRestartsIt) {
    BootLevels();
    auto* text = Pool().GetFromPool(DynamicText::PrefabID)->GetComponent<DynamicText>();
    text->Play("LOW STAMINA", {1, 0, 0, 1}, {0, 3, 0}, {0, 0, 0}, 6.0f);
    Steps(40);
    text->Play("+$5", {0, 1, 0, 1}, {0, 8, 0}, {0, 0, 0}, 13.0f);
    Steps(40);  // the first animation would have ended by now
    EXPECT_TRUE(text->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(text->textLabel->text, "+$5");
    // Counted from the second Play this makes 40 + 25 = 65 frames, just past its own second.
    Steps(25);
    EXPECT_FALSE(text->GetGameObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace Tovara
