/*
 * Owns the window, the GL context, the renderer, the inspector, the sound mixer and the haptics,
 * and lends them to a World. Open builds the graphics side, Attach hands the World plain pointers
 * to it, and StartDeferred later brings up sound and haptics. Because ownership stays here, a
 * World that outlives the platform has to go through Detach first. UpdateScreen carries the
 * window's current size to the World and the pointer, and keeps the title in step with the save
 * state.
 */
#include "platform/sdl/DesktopPlatform.h"

#include <cstdio>

#include "platform/sdl/AlsaErrorSilencer.h"

#include <SDL.h>
#include "platform/gl/GlApi.h"
#include "platform/gl/GlDriver.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"
#include "engine/services/Services.h"
#include "engine/storage/Storage.h"

namespace Engine {

DesktopPlatform::DesktopPlatform(DesktopOptions desktopOptions) : options(std::move(desktopOptions)) {}

// The order matters: the inspector and the renderer go while the context they were built on still
// exists, then the context, then its window, and the video subsystem last. It is quit only if Open
// started it.
DesktopPlatform::~DesktopPlatform() {
    inspector.reset();
    renderer.reset();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    mixer.CloseDevice();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopPlatform::CreateWindowAndContext(std::string& error) {
    // Attributes are global to SDL and outlast a window, so values from an earlier attempt are
    // cleared first. They must be set before the window is created to have any effect on it.
    SDL_GL_ResetAttributes();
    if (options.gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer in the window: the renderer draws its 3D scene, depth
    // and all, into a target of its own (the scaled scene's, or the
    // multisampled one) and only flat layers into the window.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // With high DPI allowed the drawable can have more pixels than the window has points, which is
    // why DrawableSize and WindowSize are kept apart.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
    if (!window) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL ") + (options.gles ? "ES 3.0" : "3.3") + " context: " + SDL_GetError();
        // Open takes a non-null window to mean it has already opened, so the window is cleared
        // here to let a later call try again.
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    return true;
}

void DesktopPlatform::ShowWindow() {
    if (window) SDL_ShowWindow(window);
}

bool DesktopPlatform::Open(std::string& error) {
    if (window) return true;
    // The flag survives a failed window, so a second Open does not start the subsystem twice and
    // the destructor's single quit matches.
    if (!videoStarted) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no video: ") + SDL_GetError();
            return false;
        }
        videoStarted = true;
    }
    if (!CreateWindowAndContext(error)) return false;
    // Applies to the current context, which SDL_GL_CreateContext has just set. Screenshot runs
    // turn vsync off so they are not held to the display's rate.
    SDL_GL_SetSwapInterval(options.vsync && options.screenshotFrames <= 0 ? 1 : 0);
    driverName = GlDriver::Name();

    // A software rasteriser pays for multisampling and soft shadow edges on
    // every pixel; there, edges come from the shaders' own smoothing.
    const bool software = GlRenderer::IsSoftwareRasteriser(driverName);
    GlRendererSettings settings;
    // With the default of 4 samples, a hardware driver gets 4 and a software one 0, or 4 again if
    // multisampleInSoftware is set.
    samples = software && !options.multisampleInSoftware ? 0 : options.multisamples;
    settings.multisamples = samples;
    settings.shadowTaps = software ? 1 : 4;
    settings.cheapTextureFiltering = software;
    const GlDialect dialect = options.gles ? GlDialect::Es300 : GlDialect::Desktop330;
    renderer = std::make_unique<GlRenderer>(dialect, settings);
    if (!renderer->Initialize(driverName, error)) {
        error = "renderer: " + error;
        return false;
    }
    inspector = std::make_unique<Inspector>(window, context, dialect);
    return true;
}

// Also works before Open: the missing renderer and inspector are skipped, while the mixer and
// haptics exist from construction.
void DesktopPlatform::Attach(World& world) {
    if (renderer) world.System<RenderScene>().SetRenderer(renderer.get());
    world.System<AudioSystem>().SetMixer(&mixer);
    world.System<Services>().SetHaptics(&haptics);
    if (inspector) inspector->StartLog(world);
    UpdateScreen(world);
}

// Takes back only what still points at this platform, so a renderer, mixer or haptics set by
// someone else since Attach is left in place.
void DesktopPlatform::Detach(World& world) {
    if (RenderScene* scene = world.FindSystem<RenderScene>(); scene && scene->GetRenderer() == renderer.get())
        scene->SetRenderer(nullptr);
    if (AudioSystem* audio = world.FindSystem<AudioSystem>(); audio && &audio->Mixer() == &mixer)
        audio->SetMixer(nullptr);
    if (Services* services = world.FindSystem<Services>(); services && &services->Haptics() == &haptics)
        services->SetHaptics(nullptr);
}

void DesktopPlatform::StartDeferred() {
    if (deferredStarted) return;
    // Set before the work, so a sound device that fails to open is not tried again.
    deferredStarted = true;
    std::string message;
    if (options.sound) {
        AlsaErrorSilencer::Install();
        // Without a device the game simply runs silent, and says so once
        // (unless the silent driver was asked for by name).
        const char* asked = SDL_getenv("SDL_AUDIODRIVER");
        const bool silentAsked = asked && SDL_strcmp(asked, "dummy") == 0;
        // A developer's record of when each sound started on the device.
        if (const char* log = SDL_getenv("TOVARA_SOUND_LOG"); log && *log && !mixer.SetStartLog(log))
            std::fprintf(stderr, "tovara: could not write the sound log %s\n", log);
        // OpenDevice comes first in the condition, so it is called even when the dummy driver was
        // asked for; silentAsked only mutes the message.
        if (!mixer.OpenDevice(message) && !silentAsked)
            std::fprintf(stderr, "tovara: %s: playing without sound\n", message.c_str());
    }
    haptics.Start();
}

std::string DesktopPlatform::VideoDriver() const {
    // SDL may return null here, and a std::string must not be built from null.
    const char* name = window ? SDL_GetCurrentVideoDriver() : nullptr;
    return name ? name : "";
}

glm::ivec2 DesktopPlatform::DrawableSize() const {
    glm::ivec2 size(0);
    if (window) SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

glm::ivec2 DesktopPlatform::WindowSize() const {
    glm::ivec2 size(0);
    if (window) SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

void DesktopPlatform::UpdateScreen(World& world) {
    const glm::ivec2 drawable = DrawableSize();
    const glm::ivec2 points = WindowSize();
    Screen& screen = world.GetScreen();
    screen.width = drawable.x;
    screen.height = drawable.y;
    // A window 540 points wide with a 1080 pixel drawable gives 96 * 2 = 192. A width of zero, as
    // with no window, falls back to 96 rather than dividing by zero.
    screen.dpi = 96.0f * (points.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(points.x) : 1.0f);
    // SDL reports the mouse in window points while the World's screen is in pixels, so the pointer
    // is given both sizes.
    pointer.SetSizes(points, drawable);
    ShowSaveProblem(world);
}

// Runs with every UpdateScreen, so the title is set only when the text changes. A problem that
// clears comes back as an empty string and restores the plain title; without a Storage the text is
// compared with itself and nothing happens.
void DesktopPlatform::ShowSaveProblem(World& world) {
    const Storage* storage = world.FindSystem<Storage>();
    const std::string& problem = storage ? storage->Prefs().SaveProblem() : saveProblem;
    if (problem == saveProblem) return;
    // Stored before the title is set, because Title() reads it.
    saveProblem = problem;
    if (window) SDL_SetWindowTitle(window, Title().c_str());
}

std::string DesktopPlatform::Title() const {
    if (saveProblem.empty()) return options.title;
    return options.title + " - progress is not being saved: " + saveProblem;
}

void DesktopPlatform::SwapBuffers() {
    if (window) SDL_GL_SwapWindow(window);
}

// Draws and shows one frame outside the loop, so it refreshes the screen size and swaps the
// buffers itself.
void DesktopPlatform::ShowLaunchScreen(World& world, const std::vector<Text*>& shown) {
    if (!renderer) return;
    UpdateScreen(world);
    renderer->RenderLaunchScreen(world, shown);
    SwapBuffers();
}

void DesktopPlatform::FinishDrawing() {
    // glFinish blocks until the GL has completed its commands, and acts on whichever context is
    // current, hence the check that it is this one.
    if (context && SDL_GL_GetCurrentContext() == context) glFinish();
}

}  // namespace Engine
