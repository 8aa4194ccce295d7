/*
 * Plays haptic presets as rumble on one controller at a time. Start opens the subsystem and the
 * first controller that will open, HandleEvent replaces it as devices come and go, and Play uses
 * whichever is open.
 */
#include "platform/sdl/RumbleHaptics.h"

#include <SDL.h>

namespace Engine {

RumbleHaptics::~RumbleHaptics() {
    // The controller is closed while its subsystem is still running.
    if (controller) SDL_GameControllerClose(controller);
    if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Rumble RumbleHaptics::For(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return {6000, 12000, 25};
        case HapticPreset::Success: return {16000, 40000, 140};
        case HapticPreset::Warning: return {30000, 26000, 160};
        case HapticPreset::Failure: return {52000, 30000, 320};
        case HapticPreset::Light: return {10000, 14000, 40};
        case HapticPreset::Medium: return {28000, 28000, 70};
        case HapticPreset::Heavy: return {60000, 52000, 120};
        case HapticPreset::Rigid: return {36000, 62000, 40};
        case HapticPreset::Soft: return {26000, 6000, 90};
    }
    // Reached only by a value outside the listed presets, which gives no rumble.
    return {0, 0, 0};
}

void RumbleHaptics::Start() {
    if (started) return;
    started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (started) OpenFirst();
}

void RumbleHaptics::OpenFirst() {
    // A controller that fails to open leaves the pointer null, so the scan moves on to the next
    // device.
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i)
        if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
}

void RumbleHaptics::HandleEvent(const SDL_Event& event) {
    if (!started) return;
    // Here `which` would be a device index, but on removal it is an instance id, hence the
    // comparison below.
    if (event.type == SDL_CONTROLLERDEVICEADDED && !controller) {
        OpenFirst();
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && controller &&
               event.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
        OpenFirst();
    }
}

void RumbleHaptics::Play(HapticPreset preset) {
    if (!controller) return;
    const Rumble rumble = For(preset);
    SDL_GameControllerRumble(controller, rumble.low, rumble.high, rumble.milliseconds);
}

}  // namespace Engine
