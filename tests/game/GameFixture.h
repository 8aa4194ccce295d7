#pragma once
// A fresh World with the game manager's object, stepped through start-up, and
// a temporary data folder removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Managers/EventManager.h"
#include "Managers/GameManager.h"
#include "Managers/GameSetup.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"
#include "support/TemporaryFolder.h"

namespace Tovara::Testing {

class GameFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void TearDown() override { world.reset(); }

    // Boots a World; the first frame runs the start-up sequence (Menu).
    GameManager& Boot(GameSetup::Options options = {}) {
        world.reset();  // one World at a time: a World resets the game statics
        world = std::make_unique<Engine::World>(7);
        world->GetLog().echo = false;
        world->GetLog().StartCapture();
        world->System<Engine::Storage>().Open(dataDir);
        game = &GameSetup::CreateManagers(*world, options);
        BeforeStartup();
        world->Step(kFrame);
        return *game;
    }
    virtual void BeforeStartup() {}

    void Steps(int n) {
        for (int i = 0; i < n; ++i) world->Step(kFrame);
    }

    TestSupport::TemporaryFolder temporary{"game"};
    const std::filesystem::path dataDir = temporary.Path();
    std::unique_ptr<Engine::World> world;
    GameManager* game = nullptr;
};

}  // namespace Tovara::Testing
