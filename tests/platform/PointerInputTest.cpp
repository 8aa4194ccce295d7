// SDL's mouse and touch events as the World's pointer: pixels from the
// bottom left, one event each.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/World.h"
#include "platform/sdl/PointerInput.h"

namespace {

// The default device 0 stands for a real mouse; SDL marks mouse events made from touches with
// SDL_TOUCH_MOUSEID instead.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards, not
// as points.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(PointerInput, WindowPointsBecomeDrawablePixelsFromTheBottomLeft) {
    Engine::PointerInput pointer;
    pointer.SetSizes({540, 960}, {1080, 1920});  // a high-DPI screen: two pixels a point
    struct Case {
        glm::vec2 window, pixels;
    };
    // The scale is applied and y is flipped: (100, 200) doubles to (200, 400), and 1920 - 400
    // gives 1520.
    for (const Case& c : {Case{{0, 0}, {0, 1920}}, Case{{540, 960}, {1080, 0}}, Case{{100, 200}, {200, 1520}}})
        EXPECT_EQ(pointer.FromWindow(c.window.x, c.window.y), c.pixels);
    // Fractions scale by the drawable size: 0.25 * 1080 = 270, and 1920 - 0.25 * 1920 = 1440.
    EXPECT_EQ(pointer.FromFinger(0.25f, 0.25f), glm::vec2(270.0f, 1440.0f));
}

TEST(PointerInput, ClicksAndTouchesReachTheWorldOnceEach) {
    Engine::World world;
    Engine::PointerInput pointer;
    // Equal sizes make a point one pixel, leaving only the flip of y: 60 from the top becomes 960
    // - 60 = 900.
    pointer.SetSizes({540, 960}, {540, 960});

    EXPECT_TRUE(pointer.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60), world.GetInput()));
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(world.GetInput().PointerDown());
    EXPECT_EQ(world.GetInput().PointerPosition(), glm::vec2(100.0f, 900.0f));
    EXPECT_TRUE(pointer.Handle(MouseButton(SDL_MOUSEBUTTONUP, 100, 60), world.GetInput()));
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(world.GetInput().PointerUp());

    // The right button, and the mouse events SDL makes up from touches, are not the pointer.
    EXPECT_FALSE(pointer.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT), world.GetInput()));
    // Accepting this one as well as the finger event would make a single touch count twice.
    EXPECT_FALSE(pointer.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID), world.GetInput()));
    // A step is taken even though both were refused, so that a press let through by mistake would
    // show up.
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(world.GetInput().PointerDown());

    // Lands at 0.5 * 540 = 270 and 960 - 0.75 * 960 = 240.
    EXPECT_TRUE(pointer.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.75f), world.GetInput()));
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(world.GetInput().PointerDown());
    EXPECT_EQ(world.GetInput().PointerPosition(), glm::vec2(270.0f, 240.0f));
}

}  // namespace
