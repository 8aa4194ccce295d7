#pragma once
// Ease curves: how a tween's progress (0 at the start, 1 at the end) maps to
// the share of the change applied. Content names them ("OutBack"), code uses
// the enumeration. Every curve gives exactly 0 at 0 and exactly 1 at 1; the
// back and elastic curves overshoot in between.
#include <optional>
#include <string_view>

namespace Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease of every tween that does not choose one.
inline constexpr Ease DefaultEase = Ease::OutQuad;

float ApplyEase(Ease ease, float progress);

// The ease's name as content writes it: the enumerator's name, "InOutQuad".
std::string_view EaseName(Ease ease);
// Exact, case-sensitive match of a name; nothing for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
// As ParseEase, but an unknown name throws std::invalid_argument naming it.
Ease EaseFromName(std::string_view name);

}  // namespace Engine
