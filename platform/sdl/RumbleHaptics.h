#pragma once
// Haptics on a game controller's rumble motors, where one is plugged in;
// without one, playing a preset does nothing. Controllers are looked for
// after the first frame (Start), so start-up does not wait for the scan,
// and followed as they come and go.
#include <cstdint>

#include "engine/services/HapticsService.h"

union SDL_Event;
struct _SDL_GameController;

namespace Engine {

struct Rumble {
    std::uint16_t low;   // the heavy motor, 0..65535
    std::uint16_t high;  // the light motor
    std::uint32_t milliseconds;
};

class RumbleHaptics : public HapticsService {
public:
    RumbleHaptics() = default;
    RumbleHaptics(const RumbleHaptics&) = delete;
    RumbleHaptics& operator=(const RumbleHaptics&) = delete;
    ~RumbleHaptics() override;

    // How each preset feels on a controller.
    static Rumble For(HapticPreset preset);

    // Opens the game-controller subsystem and the first controller.
    void Start();
    // Follows controllers plugged in and out.
    void HandleEvent(const SDL_Event& event);
    bool HasController() const { return controller != nullptr; }

    void Play(HapticPreset preset) override;

private:
    void OpenFirst();

    _SDL_GameController* controller = nullptr;
    bool started = false;
};

}  // namespace Engine
