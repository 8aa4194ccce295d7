#include "platform/web/WebHaptics.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, TovaraVibrate, (const char* pattern), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return;
    try {
        navigator.vibrate(JSON.parse(UTF8ToString(pattern)));
    } catch (e) {
        // A browser may refuse before the first touch; that is no failure.
    }
});
// clang-format on

}  // namespace

namespace Engine {

std::string WebHaptics::Pattern(HapticPreset preset) {
    // A motor has one strength: stronger rumbles become longer pulses, and
    // the two-part ones (success, warning, failure) two pulses.
    switch (preset) {
        case HapticPreset::Selection: return "[10]";
        case HapticPreset::Success: return "[40,60,60]";
        case HapticPreset::Warning: return "[60,50,60]";
        case HapticPreset::Failure: return "[120,80,140]";
        case HapticPreset::Light: return "[20]";
        case HapticPreset::Medium: return "[45]";
        case HapticPreset::Heavy: return "[90]";
        case HapticPreset::Rigid: return "[30]";
        case HapticPreset::Soft: return "[60]";
    }
    return "[]";
}

void WebHaptics::Play(HapticPreset preset) { TovaraVibrate(Pattern(preset).c_str()); }

}  // namespace Engine
