// Window events: pausing in the background, quitting, the inspector on F1;
// and the shaders in both GL dialects.
#include <gtest/gtest.h>

#include <SDL.h>


#include <filesystem>
#include <string>

#include "OffscreenPlatform.h"
#include "engine/content/ComponentRegistry.h"
#include "platform/sdl/DesktopLoop.h"
#include "platform/sdl/Inspector.h"
#include "engine/storage/Storage.h"
#include "support/TemporaryFolder.h"

namespace {

using namespace PlatformTest;

// Feeds hand-made SDL events into a DesktopLoop, runs frames one at a time, and reads the outcome
// from the World's frame count, the window title or the inspector's state. Most tests share the
// fixture's platform with its World already attached, so a test only has to make the loop. The
// hold test and the shader tests open a platform of their own, because they set other options or
// need no World. Events mostly go straight to HandleEvent; the hold test alone uses SDL's queue,
// since whether the loop reads that queue is what it checks.
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The event is zeroed first, so apart from type and key it carries no modifiers and no repeat
// count.
SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

class LoopTest : public WindowFixture {};

// A paused RunFrame still returns true, as pausing is not quitting; only the frame count, staying
// at 1, shows that the world was not stepped.
TEST_F(LoopTest, BackgroundAndMinimisedWindowsStopTheWorld) {
    Engine::DesktopLoop loop(*platform, world);
    ASSERT_TRUE(loop.RunFrame(1.0f / 60.0f));
    EXPECT_EQ(world.GetTime().FrameCount(), 1);

    loop.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(loop.Paused());
    EXPECT_TRUE(loop.RunFrame(1.0f / 60.0f));
    EXPECT_EQ(world.GetTime().FrameCount(), 1);

    // Focus comes back first, so the pause checked next can only be due to minimising.
    loop.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    loop.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(loop.Paused());
    EXPECT_TRUE(loop.RunFrame(1.0f / 60.0f));
    EXPECT_EQ(world.GetTime().FrameCount(), 1);

    // Restoring is enough to resume, with no second focus event. The count goes from 1 to 2: the
    // frames asked for while paused are not made up.
    loop.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(loop.Paused());
    EXPECT_TRUE(loop.RunFrame(1.0f / 60.0f));
    EXPECT_EQ(world.GetTime().FrameCount(), 2);
}

TEST_F(LoopTest, ClosingTheWindowQuitsTheApplication) {
    Engine::DesktopLoop loop(*platform, world);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    loop.HandleEvent(quit);
    EXPECT_TRUE(world.GetApplication().QuitRequested());
    // False tells the caller to stop, unlike the true of a paused frame.
    EXPECT_FALSE(loop.RunFrame(1.0f / 60.0f));
    // The run stops at once, before any frame.
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(world.GetTime().FrameCount(), 0);
}

// A save that fails (a folder stands where the store's temporary file goes)
// is told in the window's title until saving works again.
TEST_F(LoopTest, TheTitleTellsWhileProgressIsNotBeingSaved) {
    const TestSupport::TemporaryFolder temporary("title");
    const std::filesystem::path& folder = temporary.Path();
    world.GetLog().echo = false;
    auto& storage = world.System<Engine::Storage>();
    storage.Open(folder);
    Engine::DesktopLoop loop(*platform, world);
    ASSERT_TRUE(loop.RunFrame(1.0f / 60.0f));
    EXPECT_STREQ(SDL_GetWindowTitle(platform->Window()), "Tovara");

    std::filesystem::create_directory(folder / "prefs.json.tmp");
    // The changed value gives the store something to write while the folder blocks its temporary
    // file.
    storage.Prefs().SetInt("MoneyAmount", 5);
    // The title is read only after two frames, so the test does not fix which of them saves and
    // which changes the title.
    ASSERT_TRUE(loop.RunFrame(1.0f / 60.0f));
    ASSERT_TRUE(loop.RunFrame(1.0f / 60.0f));
    const std::string title = SDL_GetWindowTitle(platform->Window());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(title.rfind("Tovara - progress is not being saved: ", 0), 0u) << title;
    EXPECT_NE(title.find("prefs.json.tmp"), std::string::npos) << title;

    std::filesystem::remove(folder / "prefs.json.tmp");
    // A value other than the 5 set before, so there is again a change to save.
    storage.Prefs().SetInt("MoneyAmount", 6);
    ASSERT_TRUE(loop.RunFrame(1.0f / 60.0f));
    ASSERT_TRUE(loop.RunFrame(1.0f / 60.0f));
    EXPECT_STREQ(SDL_GetWindowTitle(platform->Window()), "Tovara");
}

TEST_F(LoopTest, TheCallbackEndsTheRun) {
    int frames = 0;
    // The callback is asked before each frame: it answers true at 1, 2 and 3, and false at 4. That
    // fourth call ends the run without a step, which leaves the frame count at 3.
    EXPECT_EQ(Engine::DesktopLoop(*platform, world).Run([&](Engine::World&) { return ++frames <= 3; }), 0);
    EXPECT_EQ(world.GetTime().FrameCount(), 3);
}

// A host that holds the game still (a browser making the last save lasting):
// no step and no events while held, and the time held is not game time.
bool holding = false;
// Takes no arguments, so the test steers it through the flag, flipped between ticks.
bool Holding() { return holding; }

TEST(LoopHold, AHeldLoopNeitherStepsNorReadsEventsAndTheTimeHeldIsNotGameTime) {
    Engine::DesktopOptions options;
    options.hostPaced = true;
    options.holdSteps = &Holding;
    auto platform = OpenPlatform(options);
    ASSERT_TRUE(platform);
    Engine::World world{1};
    platform->Attach(world);
    Engine::DesktopLoop loop(*platform, world);
    Engine::DesktopLoop::FrameCallback none;
    ASSERT_TRUE(loop.Tick(none));
    ASSERT_EQ(world.GetTime().FrameCount(), 1);

    holding = true;
    SDL_Event f1 = Key(SDLK_F1);
    // Queued rather than handed to HandleEvent, which would bypass the reading that must not
    // happen during the hold.
    SDL_PushEvent(&f1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(loop.Tick(none));
        // Three delays let at least 120 ms of real time pass, several frames' worth at 60 per
        // second, so counting it as game time would show below.
        SDL_Delay(40);
    }
    EXPECT_EQ(world.GetTime().FrameCount(), 1);
    EXPECT_FALSE(platform->GetInspector().IsOpen()) << "the key was read while the game was held";

    holding = false;
    EXPECT_TRUE(loop.Tick(none));
    // One tick adds one step, from 1 to 2, with no catching up for the hold.
    EXPECT_EQ(world.GetTime().FrameCount(), 2);
    EXPECT_TRUE(platform->GetInspector().IsOpen()) << "the key pressed while held was lost";
    EXPECT_FLOAT_EQ(world.GetTime().UnscaledDeltaTime(), options.fixedFrameTime);
    // There is no fixture to do this here; the World is destroyed before the platform, so it must
    // be detached first.
    platform->Detach(world);
}

TEST_F(LoopTest, F1OpensTheInspectorWhichDrawsOverTheFrame) {
    Engine::DesktopLoop loop(*platform, world);
    world.CreateObject("Thing");
    int deleted = 0;
    Engine::Inspector& inspector = platform->GetInspector();
    inspector.AddOperation("Delete all data", [&] { ++deleted; });
    int reads = 0;
    inspector.AddWatch("Reads", [&] { return std::to_string(++reads); });
    world.GetLog().echo = false;
    // Written while the inspector is closed and echo is off, yet it must be among the inspector's
    // lines later.
    world.GetLog().Write("StateChangedEvent => Menu");

    ASSERT_TRUE(loop.RunFrame(1.0f / 60.0f));
    EXPECT_EQ(reads, 0);  // a closed inspector reads no live value
    const Picture closed = Picture::Read(*platform);
    // The key opens the inspector at once, but its windows reach the picture only with the next
    // frame, so the closed picture is read before this.
    loop.HandleEvent(Key(SDLK_F1));
    EXPECT_TRUE(inspector.IsOpen());
    ASSERT_TRUE(loop.RunFrame(1.0f / 60.0f));
    const Picture open = Picture::Read(*platform);
    EXPECT_NE(closed.rgb, open.rgb);  // its windows are on the frame
    EXPECT_EQ(reads, 1);               // the live values, once a frame

    ASSERT_FALSE(inspector.LogLines().empty());
    EXPECT_EQ(inspector.LogLines().back(), "StateChangedEvent => Menu");
    EXPECT_TRUE(inspector.RunOperation("Delete all data"));
    EXPECT_FALSE(inspector.RunOperation("No such operation"));
    EXPECT_EQ(deleted, 1);

    loop.HandleEvent(Key(SDLK_F1));
    EXPECT_FALSE(inspector.IsOpen());
}

struct Spinner : Engine::Component {
    float speed = 2.5f;
    std::string label = "fast";
};

TEST_F(LoopTest, TheInspectorShowsTheSelectedObjectsAuthoredFields) {
    Engine::ComponentRegistry registry;
    registry.Component<Spinner>("Spinner").Field("speed", &Spinner::speed).Field("label", &Spinner::label);
    Engine::GameObject& object = world.CreateObject("Fan");
    object.AddComponent<Spinner>();
    Engine::GameObject& other = world.CreateObject("Plain");
    Engine::Inspector& inspector = platform->GetInspector();
    inspector.SetRegistry(&registry);

    Engine::DesktopLoop loop(*platform, world);
    // Opened before the frame runs, since a closed inspector would not draw the selected object's
    // fields.
    loop.HandleEvent(Key(SDLK_F1));
    inspector.Select(&object);
    ASSERT_TRUE(loop.RunFrame(1.0f / 60.0f));
    EXPECT_EQ(inspector.Selected(), &object);
    // A selected object that goes away is let go.
    inspector.Select(&other);
    world.Destroy(other);
    // The selection is checked after two frames, which leaves room for the destruction to take
    // effect at a frame's end.
    ASSERT_TRUE(loop.RunFrame(1.0f / 60.0f));
    ASSERT_TRUE(loop.RunFrame(1.0f / 60.0f));
    EXPECT_EQ(inspector.Selected(), nullptr);
}

TEST(ShaderDialects, EveryVariantBuildsForOpenGlEs3) {
    Engine::DesktopOptions options;
    options.gles = true;
    auto platform = OpenPlatform(options);
    ASSERT_TRUE(platform);
    std::string error;
    EXPECT_TRUE(platform->Renderer().BuildAllPrograms(error)) << error;
    // Called while the platform is still in scope, so the graphics driver is loaded during the
    // check.
    ExpectNoLeaks();
}

TEST(ShaderDialects, EveryVariantBuildsForOpenGl33) {
    auto platform = OpenPlatform();
    ASSERT_TRUE(platform);
    std::string error;
    EXPECT_TRUE(platform->Renderer().BuildAllPrograms(error)) << error;
    ExpectNoLeaks();
}

}  // namespace
