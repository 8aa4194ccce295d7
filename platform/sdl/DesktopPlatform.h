#pragma once
// The desktop backends of one run: an SDL2 window with an OpenGL context,
// the renderer, the sound mixer, controller rumble and the developer
// inspector. Typical use, by the app:
//
//   Engine::DesktopPlatform platform(options);
//   if (!platform.Open(error)) ...                 // no window: report, or run headless
//   Engine::SoundSynth::AddTo(world.System<Engine::AudioClipLibrary>());
//   platform.Attach(world);                        // renderer, mixer, haptics, screen, log
//   platform.GetInspector().SetRegistry(&registry);
//   platform.GetInspector().AddOperation("Delete all data", [&] { ... });
//   return Engine::DesktopLoop(platform, world).Run();
//   // (Detach before the World goes, if the platform outlives it.)
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/GlRenderer.h"
#include "platform/sdl/DesktopOptions.h"
#include "platform/sdl/Inspector.h"
#include "platform/sdl/PointerInput.h"
#include "platform/sdl/RumbleHaptics.h"
#include "platform/sdl/SdlMixer.h"

struct SDL_Window;

namespace Engine {

class Text;
class World;

class DesktopPlatform {
public:
    explicit DesktopPlatform(DesktopOptions options = {});
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;
    ~DesktopPlatform();

    // Opens the window and its GL context and builds the renderer; false
    // with a one-line reason (no display, no OpenGL 3.3, a shader that fails).
    bool Open(std::string& error);
    bool IsOpen() const { return window != nullptr; }
    void ShowWindow();

    // Draws the World here, plays its sounds here, rumbles its haptics here,
    // sizes its screen to the drawable and keeps its log for the inspector.
    void Attach(World& world);
    void Detach(World& world);

    // What the first frame does not need: the sound device and controllers.
    // The loop calls it after the first frame is on screen.
    void StartDeferred();

    // The drawable size in pixels and the window size in points.
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    // Brings the World's screen and the pointer mapping up to the window's
    // size, and the window's title up to whether progress is being saved.
    void UpdateScreen(World& world);
    // The window's title: the game's name, and while saving fails, that
    // progress is not being saved and why.
    std::string Title() const;

    void SwapBuffers();
    // Draws and shows a launch screen: the sky, and over it the given screen
    // texts of the World's first screen in their places. Shown before the
    // first frame, whose shaders a software rasteriser builds at their first
    // draw, it gives the window a picture in the meantime.
    void ShowLaunchScreen(World& world, const std::vector<Text*>& shown);
    // Waits until the GL has drawn everything asked of it so far (a software
    // rasteriser draws on threads of its own, behind the swap).
    void FinishDrawing();

    const DesktopOptions& Options() const { return options; }
    SDL_Window* Window() const { return window; }
    GlRenderer& Renderer() { return *renderer; }
    SdlMixer& Mixer() { return mixer; }
    RumbleHaptics& Haptics() { return haptics; }
    Inspector& GetInspector() { return *inspector; }
    const PointerInput& Pointer() const { return pointer; }
    // The GL driver's name (e.g. "llvmpipe ...").
    const std::string& DriverName() const { return driverName; }
    // SDL's video driver in use ("x11", "wayland", "offscreen"), empty before Open.
    std::string VideoDriver() const;
    int Multisamples() const { return samples; }

private:
    bool CreateWindowAndContext(std::string& error);
    // A failing save is told to the player in the title bar, which every
    // screen and window shape leaves in view, until saving works again.
    void ShowSaveProblem(World& world);

    DesktopOptions options;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool videoStarted = false;
    bool deferredStarted = false;
    int samples = 0;
    std::string driverName;
    std::string saveProblem;  // shown in the title; empty while saves succeed
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<Inspector> inspector;
    SdlMixer mixer;
    RumbleHaptics haptics;
    PointerInput pointer;
};

}  // namespace Engine
