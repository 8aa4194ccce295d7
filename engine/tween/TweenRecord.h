#pragma once
// The pooled state of one tween or sequence. Only the tween module reads it;
// game code holds Tween and Sequence handles instead.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Function.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenControl.h"

namespace Engine {

// How a record turns progress into a value.
enum class TweenMode : std::uint8_t {
    Lerp,      // straight line from start to end (positions, scales, generic values)
    Euler,     // Euler angles in degrees, each axis the short way round
    Slerp,     // quaternion, the shortest arc
    Punch,     // start + punch vector x PunchCurve, back to start at the end
    Timeline,  // a sequence: progress moves a playhead over its items
};

// A kill-by-id key: a number, or a name interned by the manager.
struct TweenId {
    enum class Kind : std::uint8_t { None, Number, Name };
    Kind kind = Kind::None;
    int value = 0;
    bool operator==(const TweenId&) const = default;
};

struct TweenRecord {
    enum class State : std::uint8_t { Free, Alive, Dead };

    // One entry of a sequence: a nested tween or a callback, at a time.
    struct Item {
        static constexpr std::uint32_t NoTween = ~std::uint32_t{0};
        double at = 0;
        std::uint32_t tween = NoTween;
        std::uint32_t generation = 0;
        Action callback;
    };

    std::uint32_t generation = 1;  // survives reuse, so stale handles see a change
    State state = State::Free;
    TweenMode mode = TweenMode::Lerp;
    Ease ease = DefaultEase;
    LoopType loopType = LoopType::Restart;
    bool paused = false;
    bool started = false;     // start value taken (or the sequence's layout fixed)
    bool hasStart = false;    // the start value was given, not read
    bool completing = false;  // completion under way: guards against re-entry
    bool realtime = false;
    bool snapping = false;
    bool nested = false;  // owned by a sequence, played by it
    int loops = 1;        // -1: forever
    int vibrato = 0;
    float elasticity = 1.0f;
    float duration = 0;  // one loop
    float delay = 0;
    double elapsed = 0;  // seconds played, delay included
    glm::dvec4 start{0.0};
    glm::dvec4 end{0.0};  // the punch vector for punches
    const void* target = nullptr;
    TweenId id;
    Function<glm::dvec4()> getter;
    Function<void(const glm::dvec4&)> setter;
    Action onUpdate;
    Action onComplete;

    // Sequences.
    std::vector<Item> items;
    double lastItemStart = 0;  // where Join places the next tween
    double timeline = -1;      // playhead of the last evaluation; below 0 before the start
    std::int64_t timelineLoop = 0;

    // Back to the defaults, keeping the generation and the items' storage.
    void Clear() {
        TweenRecord fresh;
        fresh.generation = generation;
        fresh.items = std::move(items);
        fresh.items.clear();
        *this = std::move(fresh);
    }

    // Time from the first frame after the delay to the end (one pass if forever).
    double Span() const { return delay + static_cast<double>(duration) * (loops < 1 ? 1 : loops); }
};

}  // namespace Engine
