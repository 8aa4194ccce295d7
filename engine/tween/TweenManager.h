#pragma once
// The tweening service of a World: values that move from where they are to
// where they should be over a time, with an ease, delays, loops and callbacks.
//
//   auto& tweens = world.System<Engine::TweenManager>();
//   tweens.LocalMove(transform, to, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ... });
//   tweens.To([&] { return image.fill; }, [&](float f) { image.fill = f; }, 1.0f, 0.5f).SetTarget(&image);
//
// Timing. Tweens advance in the frame's Tweens phase by the scaled frame time,
// or by the real frame time when SetRealtime. A tween started before that phase
// advances in the same frame; one started by a tween callback, from the next.
// A tween reads its start value when it first plays, after its delay, so a
// tween started right after another on the same value starts where the first
// one left it. Within a frame tweens advance, and their callbacks run, in the
// order the tweens were started.
//
// Callbacks may start and kill tweens, their own included. A killed tween stops
// at once: no later callback of it runs.
//
// Storage. Records are pooled and reserved up front (SetCapacity); running out
// grows the pool and writes one log line. Starting a tween in a steady frame
// does not touch the heap as long as callbacks capture at most 48 bytes.
#include <concepts>
#include <cstdint>
#include <deque>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Function.h"
#include "engine/core/WorldSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenValue.h"

namespace Engine {

class World;
class Transform;

class TweenManager final : public WorldSystem {
public:
    explicit TweenManager(World& world);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Room for this many tweens and sequences alive at once (never shrinks).
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return static_cast<int>(tweenPool.records.size()); }
    int SequenceCapacity() const { return static_cast<int>(sequencePool.records.size()); }

    // Transform tweens; each takes its transform as target.
    Tween Move(Transform& transform, const glm::vec3& to, float duration, bool snapping = false);
    Tween LocalMove(Transform& transform, const glm::vec3& to, float duration, bool snapping = false);
    // Euler angles in degrees, each axis turning the short way (exactly half a
    // turn goes the way the numbers go: +90 to -90 passes through 0).
    Tween Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
    Tween LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
    // Quaternions, along the shortest arc.
    Tween Rotate(Transform& transform, const glm::quat& to, float duration);
    Tween LocalRotate(Transform& transform, const glm::quat& to, float duration);
    Tween Scale(Transform& transform, const glm::vec3& to, float duration);
    // Swings the local scale around its start value (see PunchCurve) and ends
    // exactly on it.
    Tween PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);

    // Any value of float, int, vec2, vec3 or vec4 behind a getter and a setter;
    // the getter gives the start value when the tween first plays.
    template <TweenValue T, class Getter, class Setter>
    requires std::convertible_to<std::invoke_result_t<Getter&>, T> && std::invocable<Setter&, T> Tween
    To(Getter getter, Setter setter, T to, float duration) {
        return Start(
            TweenMode::Lerp, nullptr, duration, PackTweenValue(to),
            [g = std::move(getter)]() mutable { return PackTweenValue<T>(static_cast<T>(g())); },
            [s = std::move(setter)](const glm::dvec4& v) mutable { s(UnpackTweenValue<T>(v)); });
    }
    // The same from a given start value: counters and values kept by the caller.
    template <TweenValue T, class Setter>
    requires std::invocable<Setter&, T> Tween Value(T from, T to, float duration, Setter setter) {
        Tween tween = Start(TweenMode::Lerp, nullptr, duration, PackTweenValue(to), nullptr,
                            [s = std::move(setter)](const glm::dvec4& v) mutable { s(UnpackTweenValue<T>(v)); });
        GiveStart(tween, PackTweenValue(from));
        return tween;
    }

    // An empty sequence; its ease defaults to Linear (the playhead moves evenly).
    Sequence CreateSequence();

    // Kill every tween and sequence (a sequence also for the targets and ids of
    // the tweens inside it); with complete, each first jumps to its end and
    // fires its completion, in the order they were started. Returns how many.
    int KillTarget(const void* target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int KillById(int id, bool complete = false);
    int KillAll(bool complete = false);

    bool IsTweening(const void* target) const;
    int ActiveCount() const { return liveCount; }  // tweens and sequences, not counting nested tweens

    void OnPhase(FramePhase phase, float dt) override;
    // Tweens of a destroyed object's transform, of the object or of its
    // components are killed without completing, so none writes to freed memory.
    void OnObjectDestroyed(GameObject& object) override;
    void OnComponentDestroyed(Component& component) override;

private:
    template <class>
    friend class TweenControl;
    friend class Tween;
    friend class Sequence;

    struct Entry {
        std::uint32_t slot;
        std::uint32_t generation;
    };
    struct Pool {
        const char* noun;
        std::deque<TweenRecord> records;  // a deque, so records never move
        std::vector<std::uint32_t> free;
    };
    struct Position {
        std::int64_t loop;
        double progress;
        bool finished;
    };
    enum class Placement { Append, Join, Insert };

    Tween Start(TweenMode mode, const void* target, float duration, const glm::dvec4& end,
                Function<glm::dvec4()> getter, Function<void(const glm::dvec4&)> setter);
    void GiveStart(const Tween& tween, const glm::dvec4& start);

    // Pools and records.
    void Grow(Pool& pool, std::size_t capacity);
    std::uint32_t Acquire(bool sequence);
    TweenRecord& RecordAt(std::uint32_t slot);
    const TweenRecord& RecordAt(std::uint32_t slot) const;
    TweenRecord* Find(std::uint32_t slot, std::uint32_t generation);
    const TweenRecord* Find(std::uint32_t slot, std::uint32_t generation) const;
    TweenRecord* Find(Entry e) { return Find(e.slot, e.generation); }
    bool Alive(Entry e) const { return Find(e.slot, e.generation) != nullptr; }
    void PushActive(Entry e);
    void CompactActive();
    void Retire(std::uint32_t slot);
    void Release(std::uint32_t slot);
    void ReleasePending();

    // Ids.
    TweenId InternId(std::string_view name);
    TweenId FindId(std::string_view name) const;

    // Playing.
    void Evaluate(Entry e);
    bool Startup(Entry e);
    static Position PositionOf(const TweenRecord& r, double played, bool nested);
    void ApplyAt(TweenRecord& r, std::int64_t loop, double progress);
    void Finish(Entry e);
    void EvaluateSequence(Entry e);
    bool MoveTimeline(Entry sequence, double to, bool fireCallbacks);
    bool MoveItem(Entry sequence, const TweenRecord::Item& item, double from, double to);
    static double TimelineAt(const TweenRecord& s, std::int64_t loop, double progress);

    // Ending.
    void Kill(Entry e, bool complete);
    void KillRecord(Entry e);
    void CompleteRecord(Entry e);
    template <class Match>
    int KillWhere(Match match, bool complete);
    bool Matches(const TweenRecord& r, const void* target) const;
    bool Matches(const TweenRecord& r, TweenId id) const;

    // Sequences.
    void AddTween(Entry sequence, const Tween& tween, Placement placement, double at);
    void AddCallback(Entry sequence, double at, bool atEnd, Action callback);
    void AddInterval(Entry sequence, double seconds);

    // Every user callback runs through here, so that records are released
    // only when no callback of theirs is running.
    template <class F, class... A>
    decltype(auto) Call(const F& f, A&&... args) {
        struct Depth {
            int& d;
            explicit Depth(int& depth) : d(depth) { ++d; }
            ~Depth() { --d; }
        } guard(callbackDepth);
        return f(std::forward<A>(args)...);
    }

    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    World& world;
    Pool tweenPool{"tweens", {}, {}};
    Pool sequencePool{"sequences", {}, {}};
    std::vector<Entry> active;           // top-level records in start order; stale entries skipped
    std::vector<std::uint32_t> pending;  // killed during a callback, released afterwards
    std::unordered_map<std::string, int, IdHash, std::equal_to<>> idNames;
    int liveCount = 0;
    int callbackDepth = 0;
    int scanDepth = 0;  // loops over `active` under way; it is compacted only outside them
};

}  // namespace Engine
