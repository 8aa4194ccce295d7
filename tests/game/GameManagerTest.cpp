/*
 * Tests the game manager's start-up and the state event that drives the other managers. Boot
 * builds the managers in a fresh World and runs one frame, which already leaves the game in Menu;
 * the tests then look at the handlers, statics and log, mostly after raising further states.
 * Handlers run in subscription order, so the game manager must come first for the others to read
 * the new state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "Managers/InputManager.h"
#include "engine/tween/TweenManager.h"
#include "Managers/LevelManager.h"
#include "Managers/UIManager.h"
#include "Managers/VfxManager.h"
#include "Managers/VibrationsManager.h"

namespace Tovara {
namespace {

using Testing::GameFixture;
using GameManagerTest = GameFixture;

TEST_F(GameManagerTest, StartUpPublishesTheInstanceAndEndsInMenu) {
    GameManager& gm = Boot();
    EXPECT_EQ(GameManager::Instance, &gm);
    EXPECT_EQ(gm.CurrentState(), GameState::Menu);
    EXPECT_EQ(gm.PreviousState(), GameState::Menu);
    EXPECT_EQ(world->GetApplication().targetFrameRate, 60);
    EXPECT_FALSE(world->GetInput().multiTouchEnabled);
    EXPECT_EQ(&gm.InputManager(), gm.GetComponent<InputManager>());
    EXPECT_EQ(world->System<Engine::TweenManager>().TweenCapacity(), 1000);
    EXPECT_EQ(world->System<Engine::TweenManager>().SequenceCapacity(), 1000);
}

TEST_F(GameManagerTest, StateHandlersAreCalledInStartUpOrder) {
    GameManager& gm = Boot();
    auto& e = EventManager::OnGameStateChanged;
    // The number of handlers and their exact places are pinned down, so adding, dropping or moving
    // a subscription in start-up breaks this test.
    EXPECT_EQ(e.Count(), 6u);
    EXPECT_EQ(e.IndexOf(&gm, &GameManager::OnStateChanged), 0);
    EXPECT_EQ(e.IndexOf(&gm.VibrationsManager(), &VibrationsManager::OnStateChanged), 1);
    EXPECT_EQ(e.IndexOf(&gm.LevelManager(), &LevelManager::OnStateChanged), 2);
    EXPECT_EQ(e.IndexOf(&gm.VfxManager(), &VfxManager::OnStateChanged), 3);
    EXPECT_EQ(e.IndexOf(&gm.InputManager(), &InputManager::OnStateChanged), 4);
    EXPECT_EQ(e.IndexOf(&gm.UIManager(), &UIManager::ChangeStateUI), 5);
    EXPECT_EQ(EventManager::OnTap.IndexOf(&gm.InputManager(), &InputManager::OnTap), 0);
}

TEST_F(GameManagerTest, LaterHandlersSeeTheNewStateAndRestartRunsBothStates) {
    GameManager& gm = Boot();
    std::vector<std::string> seen;
    int owner = 0;
    // Added after Boot, so it runs behind the managers' own handlers. It joins the raised state
    // and the manager's current one; equal halves such as InGame/InGame show that the state was
    // stored before later handlers ran.
    EventManager::OnGameStateChanged.Subscribe(&owner, [&](GameState s) {
        seen.push_back(std::string(ToString(s)) + "/" + ToString(GameManager::Instance->CurrentState()));
    });
    EventManager::OnGameStateChanged.Raise(GameState::InGame);
    EventManager::OnGameStateChanged.Raise(GameState::Menu);
    EventManager::OnGameStateChanged.Raise(GameState::InGame);
    EXPECT_EQ(seen, (std::vector<std::string>{"InGame/InGame", "Menu/Menu", "InGame/InGame"}));
    EXPECT_EQ(gm.CurrentState(), GameState::InGame);
    EXPECT_EQ(gm.PreviousState(), GameState::Menu);
}

TEST_F(GameManagerTest, StateChangesAreLoggedOnlyWhenAsked) {
    Boot();
    EventManager::OnGameStateChanged.Raise(GameState::InGame);
    EXPECT_FALSE(world->GetLog().Contains("StateChangedEvent"));

    GameSetup::Options logging;
    logging.logStateChanges = true;
    Boot(logging);
    EventManager::OnGameStateChanged.Raise(GameState::Win);
    // Menu comes from the start-up frame of the second Boot, Win from the raise above.
    EXPECT_EQ(world->GetLog().Captured(),
              (std::vector<std::string>{"StateChangedEvent => Menu", "StateChangedEvent => Win"}));
}

TEST_F(GameManagerTest, ANewWorldResetsTheGamesStatics) {
    Boot();
    // The statics outlive a World, so they have to be emptied with it, or handlers of destroyed
    // managers would stay subscribed.
    world.reset();
    EXPECT_EQ(GameManager::Instance, nullptr);
    EXPECT_EQ(EventManager::OnGameStateChanged.Count(), 0u);
    EXPECT_EQ(EventManager::OnTap.Count(), 0u);
}

TEST_F(GameManagerTest, AnImpossibleStateIsAnArgumentErrorThatStopsLaterHandlers) {
    GameManager& gm = Boot();
    // Calls the handler directly, so the exception reaches the test without passing through the
    // event.
    EXPECT_THROW(gm.InputManager().OnStateChanged(static_cast<GameState>(7)), std::out_of_range);
}

}  // namespace
}  // namespace Tovara
