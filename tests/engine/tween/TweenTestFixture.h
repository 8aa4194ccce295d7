#pragma once
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

// A World with its tween service and one object, stepped in quarter seconds
// (exact in binary, so tween times land on frames exactly).
class TweenTest : public ::testing::Test {
protected:
    static constexpr float Dt = 0.25f;

    TweenTest() {
        world.GetLog().echo = false;
        world.GetLog().StartCapture();
    }

    void Frames(int count, float dt = Dt) {
        for (int i = 0; i < count; ++i) world.Step(dt);
    }

    Engine::World world{7};
    Engine::TweenManager& tweens = world.System<Engine::TweenManager>();
    Engine::GameObject& box = world.CreateObject("box");
    Engine::Transform& transform = box.GetTransform();
};
