/*
 * Plays tweens and sequences out of two pools of reusable records. Starting one takes a record and
 * puts an entry on the active list; the Tweens phase then advances each live entry that is neither
 * nested nor paused, applies its value through its setter and finishes it at its end. A sequence
 * moves a playhead instead and tells its nested tweens which stretch was crossed. Callbacks may
 * start or kill tweens, so liveness is tested again after calls out, and a record returns to its
 * pool only when no callback is running.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/PunchCurve.h"

namespace Engine {
namespace {

// The top bit of a slot chooses the pool: 0x80000003 is record 3 of the sequences, 3 is record 3
// of the tweens.
constexpr std::uint32_t SequenceBit = 0x80000000u;
// Frame times are sums of floats; a tween this close to its end has ended.
constexpr double TimeEpsilon = 1e-5;
// Float noise around exactly half a turn must not flip the direction of a turn.
constexpr double HalfTurnTolerance = 1e-3;
// Starting sizes, not limits: Acquire grows a pool that has run out.
constexpr std::size_t DefaultTweenCapacity = 200;
constexpr std::size_t DefaultSequenceCapacity = 50;

// Quaternions travel in the same four-component value as positions and angles, stored x, y, z, w.
// The glm::quat constructor takes w first, hence the other order in UnpackQuat.
glm::dvec4 PackQuat(const glm::quat& q) { return glm::dvec4(q.x, q.y, q.z, q.w); }
glm::quat UnpackQuat(const glm::dvec4& v) {
    return glm::quat(static_cast<float>(v.w), static_cast<float>(v.x), static_cast<float>(v.y),
                     static_cast<float>(v.z));
}
glm::vec3 Vec3(const glm::dvec4& v) { return glm::vec3(v); }

// Linear keeps the full precision of the clock; the curves work in float.
double Eased(Ease ease, double progress) {
    return ease == Ease::Linear ? std::clamp(progress, 0.0, 1.0) : ApplyEase(ease, static_cast<float>(progress));
}

// Each axis of the end moved by whole turns so that it is at most half a turn
// away from the start.
void TakeShortWay(const glm::dvec4& start, glm::dvec4& end) {
    for (int axis = 0; axis < 3; ++axis) {
        // From 350 to 10 the change is -340; one turn added makes it 20, so the end becomes 370
        // and the angle passes through 360 instead of running all the way back.
        double change = end[axis] - start[axis];
        while (change > 180.0 + HalfTurnTolerance) change -= 360.0;
        while (change < -180.0 - HalfTurnTolerance) change += 360.0;
        end[axis] = start[axis] + change;
    }
}

}  // namespace

TweenManager::TweenManager(World& owner) : world(owner) {
    Grow(tweenPool, DefaultTweenCapacity);
    Grow(sequencePool, DefaultSequenceCapacity);
    world.Hook(FramePhase::Tweens, *this);
}

// Can only raise the capacity: Grow ignores a size at or below the present one, and a negative
// argument counts as zero.
void TweenManager::SetCapacity(int tweens, int sequences) {
    Grow(tweenPool, static_cast<std::size_t>(std::max(tweens, 0)));
    Grow(sequencePool, static_cast<std::size_t>(std::max(sequences, 0)));
}

void TweenManager::Grow(Pool& pool, std::size_t capacity) {
    const std::size_t old = pool.records.size();
    if (capacity <= old) return;
    pool.records.resize(capacity);
    // The free list is a stack; new records go below the free ones, lowest
    // index nearest the top, so that a fresh pool hands out records in order.
    std::vector<std::uint32_t>& free = pool.free;
    const std::size_t added = capacity - old;
    free.reserve(capacity);
    free.insert(free.begin(), added, 0);
    // Growing from 2 records to 4 with record 1 still free gives 3, 2, 1: Acquire takes from the
    // back, so 1 goes out first, then 2, then 3.
    for (std::size_t i = 0; i < added; ++i) free[i] = static_cast<std::uint32_t>(capacity - 1 - i);
    const std::size_t total = tweenPool.records.size() + sequencePool.records.size();
    // Room for the stale entries a frame of kills and restarts leaves behind.
    active.reserve(2 * total);
    // A retired slot is not handed out again before its release, so it can wait here only once and
    // one place per record is enough.
    pending.reserve(total);
}

std::uint32_t TweenManager::Acquire(bool sequence) {
    Pool& pool = sequence ? sequencePool : tweenPool;
    if (pool.free.empty()) {
        const std::size_t old = pool.records.size();
        // The minimum of 8 matters for a pool without records: doubling zero would add nothing,
        // and the pop below needs a free entry.
        const std::size_t grown = std::max<std::size_t>(2 * old, 8);
        world.GetLog().Write("Tween capacity of " + std::to_string(old) + " " + pool.noun + " exceeded, raised to " +
                             std::to_string(grown) + ".");
        Grow(pool, grown);
    }
    const std::uint32_t index = pool.free.back();
    pool.free.pop_back();
    TweenRecord& r = pool.records[index];
    r.state = TweenRecord::State::Alive;
    return sequence ? (index | SequenceBit) : index;
}

TweenRecord& TweenManager::RecordAt(std::uint32_t slot) {
    return (slot & SequenceBit) ? sequencePool.records[slot & ~SequenceBit] : tweenPool.records[slot];
}

const TweenRecord& TweenManager::RecordAt(std::uint32_t slot) const {
    return (slot & SequenceBit) ? sequencePool.records[slot & ~SequenceBit] : tweenPool.records[slot];
}

TweenRecord* TweenManager::Find(std::uint32_t slot, std::uint32_t generation) {
    return const_cast<TweenRecord*>(std::as_const(*this).Find(slot, generation));
}

// Resolves a handle or list entry to its record. KillRecord raises the generation, so whatever
// named the tween before finds nothing from then on, even when the record is alive again for
// another tween.
const TweenRecord* TweenManager::Find(std::uint32_t slot, std::uint32_t generation) const {
    const Pool& pool = (slot & SequenceBit) ? sequencePool : tweenPool;
    const std::uint32_t index = slot & ~SequenceBit;
    if (index >= pool.records.size()) return nullptr;
    const TweenRecord& r = pool.records[index];
    return r.generation == generation && r.state == TweenRecord::State::Alive ? &r : nullptr;
}

void TweenManager::PushActive(Entry e) {
    // Stale entries are squeezed out before the list would have to reallocate, but not during a
    // scan: OnPhase and KillWhere walk by index, and erasing would shift entries under them.
    if (active.size() == active.capacity() && scanDepth == 0) CompactActive();
    active.push_back(e);
    // Counts the tweens and sequences that play on their own; AddTween takes one off when a tween
    // becomes nested, KillRecord when an un-nested one ends.
    ++liveCount;
}

// Nested tweens leave the list along with the dead ones, because their sequence advances them from
// then on.
void TweenManager::CompactActive() {
    std::erase_if(active, [this](Entry e) {
        const TweenRecord* r = Find(e);
        return !r || r->nested;
    });
}

// A tween can be killed from inside its own callback, and clearing the record there would destroy
// the function that is still running. Such a slot waits in pending until callbackDepth is back at
// zero.
void TweenManager::Retire(std::uint32_t slot) {
    if (callbackDepth == 0) {
        Release(slot);
    } else {
        pending.push_back(slot);
    }
}

// The slot freed last is the next one handed out, so the generation must have been raised before
// this point.
void TweenManager::Release(std::uint32_t slot) {
    TweenRecord& r = RecordAt(slot);
    r.Clear();
    (slot & SequenceBit ? sequencePool : tweenPool).free.push_back(slot & ~SequenceBit);
}

void TweenManager::ReleasePending() {
    if (callbackDepth != 0) return;
    // Releasing runs destructors of captures only, never a callback.
    for (std::uint32_t slot : pending) Release(slot);
    pending.clear();
}

// ---------------------------------------------------------------- starting

Tween TweenManager::Start(TweenMode mode, const void* target, float duration, const glm::dvec4& end,
                          Function<glm::dvec4()> getter, Function<void(const glm::dvec4&)> setter) {
    const std::uint32_t slot = Acquire(false);
    TweenRecord& r = RecordAt(slot);
    r.mode = mode;
    r.target = target;
    // A negative duration counts as zero, which PositionOf reports as finished at the first
    // evaluation unless the tween loops forever.
    r.duration = std::max(duration, 0.0f);
    r.end = end;
    r.getter = std::move(getter);
    r.setter = std::move(setter);
    PushActive({slot, r.generation});
    return Tween(*this, slot, r.generation);
}

// Fixes the start value in advance, so that Startup does not call the getter.
void TweenManager::GiveStart(const Tween& tween, const glm::dvec4& start) {
    if (TweenRecord* r = Find(tween.slot, tween.generation)) {
        r->start = start;
        r->hasStart = true;
    }
}

Tween TweenManager::Move(Transform& transform, const glm::vec3& to, float duration, bool snapping) {
    // The closures hold a bare pointer to the transform. It is also the tween's target, which is
    // how OnObjectDestroyed finds the tween and ends it with its object.
    Transform* t = &transform;
    return Start(
               TweenMode::Lerp, &transform, duration, glm::dvec4(to, 0.0),
               [t] { return glm::dvec4(t->Position(), 0.0); }, [t](const glm::dvec4& v) { t->SetPosition(Vec3(v)); })
        .SetSnapping(snapping);
}

Tween TweenManager::LocalMove(Transform& transform, const glm::vec3& to, float duration, bool snapping) {
    Transform* t = &transform;
    return Start(
               TweenMode::Lerp, &transform, duration, glm::dvec4(to, 0.0),
               [t] { return glm::dvec4(t->LocalPosition(), 0.0); },
               [t](const glm::dvec4& v) { t->SetLocalPosition(Vec3(v)); })
        .SetSnapping(snapping);
}

// Interpolates the three angles separately. Startup reduces each change to the short way, so from
// 0 a goal of 270 turns back by 90, and a goal of 360 does not turn at all.
Tween TweenManager::Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    Transform* t = &transform;
    return Start(
        TweenMode::Euler, &transform, duration, glm::dvec4(eulerDegrees, 0.0),
        [t] { return glm::dvec4(t->EulerAngles(), 0.0); }, [t](const glm::dvec4& v) { t->SetEulerAngles(Vec3(v)); });
}

Tween TweenManager::LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    Transform* t = &transform;
    return Start(
        TweenMode::Euler, &transform, duration, glm::dvec4(eulerDegrees, 0.0),
        [t] { return glm::dvec4(t->LocalEulerAngles(), 0.0); },
        [t](const glm::dvec4& v) { t->SetLocalEulerAngles(Vec3(v)); });
}

// Follows a single arc between two orientations, through the Slerp branch of ApplyAt, instead of
// moving three angles independently.
Tween TweenManager::Rotate(Transform& transform, const glm::quat& to, float duration) {
    Transform* t = &transform;
    return Start(
        TweenMode::Slerp, &transform, duration, PackQuat(to), [t] { return PackQuat(t->Rotation()); },
        [t](const glm::dvec4& v) { t->SetRotation(UnpackQuat(v)); });
}

Tween TweenManager::LocalRotate(Transform& transform, const glm::quat& to, float duration) {
    Transform* t = &transform;
    return Start(
        TweenMode::Slerp, &transform, duration, PackQuat(to), [t] { return PackQuat(t->LocalRotation()); },
        [t](const glm::dvec4& v) { t->SetLocalRotation(UnpackQuat(v)); });
}

Tween TweenManager::Scale(Transform& transform, const glm::vec3& to, float duration) {
    Transform* t = &transform;
    return Start(
        TweenMode::Lerp, &transform, duration, glm::dvec4(to, 0.0), [t] { return glm::dvec4(t->LocalScale(), 0.0); },
        [t](const glm::dvec4& v) { t->SetLocalScale(Vec3(v)); });
}

// Here end holds the punch vector, an offset from the scale read at startup, not a goal: with a
// start of 1 and a punch of 0.2 the first swing peaks at 1.2, and the scale settles back at 1.
Tween TweenManager::PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                               float elasticity) {
    Transform* t = &transform;
    Tween tween = Start(
        TweenMode::Punch, &transform, duration, glm::dvec4(punch, 0.0), [t] { return glm::dvec4(t->LocalScale(), 0.0); },
        [t](const glm::dvec4& v) { t->SetLocalScale(Vec3(v)); });
    TweenRecord& r = RecordAt(tween.slot);
    r.vibrato = std::max(vibrato, 0);
    r.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return tween;
}

Sequence TweenManager::CreateSequence() {
    const std::uint32_t slot = Acquire(true);
    TweenRecord& r = RecordAt(slot);
    r.mode = TweenMode::Timeline;
    // An eased playhead would shift the timing of everything on the timeline, so a sequence runs
    // evenly unless it is given an ease.
    r.ease = Ease::Linear;
    PushActive({slot, r.generation});
    return Sequence(*this, slot, r.generation);
}

// ---------------------------------------------------------------- ids

TweenId TweenManager::InternId(std::string_view name) {
    // A new name gets the next number, 0 for the first and 1 for the second, and a known name gets
    // its old number back. Tweens then carry an int instead of a string, and the kind tells it
    // from a plain number id.
    auto it = idNames.find(name);
    if (it == idNames.end()) it = idNames.emplace(std::string(name), static_cast<int>(idNames.size())).first;
    return {TweenId::Kind::Name, it->second};
}

// Looks a name up without adding it, so killing by an unknown name does not grow the table.
TweenId TweenManager::FindId(std::string_view name) const {
    auto it = idNames.find(name);
    return it == idNames.end() ? TweenId{} : TweenId{TweenId::Kind::Name, it->second};
}

// ---------------------------------------------------------------- playing

void TweenManager::OnPhase(FramePhase, float dt) {
    const double scaled = dt;
    const double real = world.GetTime().UnscaledDeltaTime();
    // While this is raised, PushActive appends without compacting, so the indices below count keep
    // their meaning whatever the callbacks start or kill.
    ++scanDepth;
    // Tweens started by callbacks during this loop wait for the next frame.
    const std::size_t count = active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry e = active[i];
        TweenRecord* r = Find(e);
        if (!r || r->nested || r->paused) continue;
        r->elapsed += r->realtime ? real : scaled;
        Evaluate(e);
        // This entry's callbacks have returned, so the records they ended can be handed out again
        // within the same frame.
        ReleasePending();
    }
    --scanDepth;
    CompactActive();
}

// Applies the value, then calls onUpdate, then finishes. The setter and onUpdate can each kill
// this tween, and r must not be used after that, so Alive is asked between the steps.
void TweenManager::Evaluate(Entry e) {
    TweenRecord* r = Find(e);
    if (!r || r->elapsed + TimeEpsilon < r->delay) return;
    if (!r->started && !Startup(e)) return;
    if (r->mode == TweenMode::Timeline) {
        EvaluateSequence(e);
        return;
    }
    // The clock includes the delay: with a delay of 0.2, a duration of 0.3 and 0.35 elapsed, 0.15
    // has been played, which is half way.
    const Position at = PositionOf(*r, r->elapsed - r->delay, false);
    ApplyAt(*r, at.loop, at.progress);
    if (!Alive(e)) return;
    if (r->onUpdate) Call(r->onUpdate);
    if (!Alive(e)) return;
    if (at.finished) Finish(e);
}

// Runs once, when the delay is over, so a delayed tween starts from the value its target has by
// then. False means that the getter killed the tween.
bool TweenManager::Startup(Entry e) {
    TweenRecord& r = *Find(e);
    r.started = true;
    if (r.mode == TweenMode::Timeline) {
        // Spans are measured again here, so a delay or loop count that a nested tween received
        // after it was added still counts. The duration can only grow, which preserves an interval
        // at the end.
        for (const TweenRecord::Item& item : r.items)
            if (const TweenRecord* child = Find(item.tween, item.generation))
                r.duration = std::max(r.duration, static_cast<float>(item.at + child->Span()));
        // The playhead starts before zero so that a callback placed at 0 lies inside the first
        // stretch crossed.
        r.timeline = -1;
        r.timelineLoop = 0;
        return true;
    }
    if (r.getter && !r.hasStart) {
        const glm::dvec4 start = Call(r.getter);
        if (!Alive(e)) return false;
        r.start = start;
    }
    // The short way depends on the real start value, so the end can be adjusted no earlier than
    // this.
    if (r.mode == TweenMode::Euler) TakeShortWay(r.start, r.end);
    return true;
}

// Turns the time played, without the delay, into a loop index and the progress within that loop.
// With a duration of 0.5 and 3 loops, 1.2 seconds is loop 2 at progress 0.4, and 1.5 seconds is
// loop 2 at 1, finished.
TweenManager::Position TweenManager::PositionOf(const TweenRecord& r, double played, bool nested) {
    const int loops = (nested && r.loops < 0) ? 1 : r.loops;
    const bool endless = loops < 0;
    // Without a length there is nothing to divide by: the tween shows the end of its last loop,
    // and an endless one stays there without finishing.
    if (r.duration <= 0) return {endless ? 0 : loops - 1, 1.0, !endless};
    const double d = r.duration;
    if (!endless && played + TimeEpsilon >= d * loops) return {loops - 1, 1.0, true};
    // The tolerance moves a time just short of a boundary into the next loop. Its progress then
    // comes out slightly below zero, which the clamp below corrects.
    const auto loop = static_cast<std::int64_t>(std::floor((played + TimeEpsilon) / d));
    const double progress = std::clamp((played - static_cast<double>(loop) * d) / d, 0.0, 1.0);
    return {loop, progress, false};
}

void TweenManager::ApplyAt(TweenRecord& r, std::int64_t loop, double progress) {
    // Odd loops are mirrored before easing, so the way back retraces the same curve: progress 0.25
    // is shown as 0.75. A yoyo of two loops therefore ends on its start value.
    if (r.loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.0 - progress;
    const double e = Eased(r.ease, progress);
    glm::dvec4 value;
    switch (r.mode) {
        case TweenMode::Slerp:
            // The ends exactly; slerp itself may land on the negated quaternion.
            value = e >= 1.0   ? r.end
                    : e <= 0.0 ? r.start
                               : PackQuat(glm::slerp(UnpackQuat(r.start), UnpackQuat(r.end), static_cast<float>(e)));
            break;
        case TweenMode::Punch: value = r.start + r.end * PunchCurve(e, r.vibrato, r.elasticity); break;
        default:
            // Written so that 0 and 1 give the start and the end exactly.
            value = r.start * (1.0 - e) + r.end * e;
            break;
    }
    if (r.snapping) value = glm::round(value);
    if (r.setter) Call(r.setter, value);
}

void TweenManager::Finish(Entry e) {
    TweenRecord& r = *Find(e);
    // Set before the callback, so that completing the tween again from inside onComplete returns
    // early in CompleteRecord instead of firing it twice.
    r.completing = true;
    if (r.onComplete) Call(r.onComplete);
    if (Alive(e)) KillRecord(e);
}

// A sequence's playhead walks from where it was to where it is now, loop by
// loop; each item hears about the stretch of its own time that was crossed.
void TweenManager::EvaluateSequence(Entry e) {
    TweenRecord& s = *Find(e);
    const Position at = PositionOf(s, s.elapsed - s.delay, false);
    // A long frame may cross several loops, and each is walked to its end so that no callback is
    // skipped. With a duration of 1, a step from 0.9 to 2.3 finishes loop 0, plays loop 1 whole
    // and stops at 0.3 in loop 2.
    while (s.timelineLoop < at.loop) {
        if (!MoveTimeline(e, TimelineAt(s, s.timelineLoop, 1.0), true)) return;
        ++s.timelineLoop;
        // A yoyo needs no rewind, because its next loop begins where this one ended.
        if (s.loopType == LoopType::Restart) {
            // A jump back, not a playback: items rewind, callbacks stay quiet.
            if (!MoveTimeline(e, 0.0, false)) return;
            s.timeline = -1;
        }
    }
    if (!MoveTimeline(e, TimelineAt(s, at.loop, at.progress), true)) return;
    if (s.onUpdate) Call(s.onUpdate);
    if (!Alive(e)) return;
    if (at.finished) Finish(e);
}

// The playhead's place in seconds. An ease that overshoots, such as OutBack, is clamped so that
// the playhead stays on the timeline.
double TweenManager::TimelineAt(const TweenRecord& s, std::int64_t loop, double progress) {
    if (s.loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.0 - progress;
    return std::clamp(Eased(s.ease, progress), 0.0, 1.0) * s.duration;
}

// Moves the playhead and passes the crossed stretch to the items. False means that the sequence
// died on the way, and the caller must then leave its record alone.
bool TweenManager::MoveTimeline(Entry sequence, double to, bool fireCallbacks) {
    TweenRecord& s = *Find(sequence);
    const double from = s.timeline;
    s.timeline = to;
    // The item list is fixed once a sequence plays, so indices stay valid.
    const std::size_t count = s.items.size();
    if (to >= from) {
        // Forward: in order, so that a later item wins over an earlier one.
        for (std::size_t i = 0; i < count; ++i) {
            const TweenRecord::Item& item = s.items[i];
            if (item.tween == TweenRecord::Item::NoTween) {
                // The stretch excludes where it starts and includes where it stops, so a callback
                // on a frame boundary fires once: moving from 0.2 to 0.5 fires one at 0.5, and
                // moving on to 0.8 does not repeat it.
                if (fireCallbacks && from < item.at && item.at <= to && item.callback) Call(item.callback);
            } else {
                MoveItem(sequence, item, from - item.at, to - item.at);
            }
            if (!Alive(sequence)) return false;
        }
    } else {
        // Backward: in reverse, so that the earliest item's start value stays.
        for (std::size_t i = count; i-- > 0;) {
            const TweenRecord::Item& item = s.items[i];
            if (item.tween == TweenRecord::Item::NoTween) {
                // The mirror of the forward test: a callback at the turning point already fired on
                // arrival and is left out on the way back.
                if (fireCallbacks && to <= item.at && item.at < from && item.callback) Call(item.callback);
            } else {
                MoveItem(sequence, item, from - item.at, to - item.at);
            }
            if (!Alive(sequence)) return false;
        }
    }
    return true;
}

// from and to are in the nested tween's own time (0 at its place on the timeline).
bool TweenManager::MoveItem(Entry sequence, const TweenRecord::Item& item, double from, double to) {
    const Entry e{item.tween, item.generation};
    TweenRecord* c = Find(e);
    if (!c) return true;
    const double span = c->Span();
    if (to >= from) {
        // Items still ahead or already past their end are left alone, so a finished tween does not
        // keep overwriting what a later item sets on the same target.
        if (to < 0 || from >= span) return true;
        // A step beyond the end is cut to it: with a span of 0.5, moving from 0.2 to 0.7 applies
        // the value at 0.5, and the completion test below sees the end crossed.
        const double local = std::min(to, span);
        if (local + TimeEpsilon < c->delay) return true;
        if (!c->started && !Startup(e)) return false;
        const Position at = PositionOf(*c, local - c->delay, true);
        ApplyAt(*c, at.loop, at.progress);
        if (!Alive(sequence)) return false;
        if (c->onUpdate) Call(c->onUpdate);
        if (!Alive(sequence)) return false;
        // Completion fires only on the step that crosses the end. The tween is not killed, since
        // another loop of the sequence may play it again.
        if (from < span && span <= to && c->onComplete) Call(c->onComplete);
        return Alive(sequence);
    }
    // Going backward, there is nothing to undo for an item that the playhead had not entered, that
    // it is still beyond, or that never started.
    if (from <= 0 || to >= span || !c->started) return true;
    const double local = std::max(to, 0.0);
    // Back at or before the end of the delay, the tween shows its start value; this is also how a
    // restarting sequence rewinds its items.
    if (local <= c->delay) {
        ApplyAt(*c, 0, 0.0);
    } else {
        const Position at = PositionOf(*c, local - c->delay, true);
        ApplyAt(*c, at.loop, at.progress);
    }
    if (!Alive(sequence)) return false;
    if (c->onUpdate) Call(c->onUpdate);
    return Alive(sequence);
}

// ---------------------------------------------------------------- ending

void TweenManager::Kill(Entry e, bool complete) {
    const TweenRecord* r = Find(e);
    if (!r || r->nested) return;
    if (complete && r->loops >= 0) {
        CompleteRecord(e);
    } else {
        KillRecord(e);
    }
}

void TweenManager::KillRecord(Entry e) {
    TweenRecord& r = *Find(e);
    r.state = TweenRecord::State::Dead;
    // Makes existing handles and the entry on the active list stale at once; the entry itself
    // stays until CompactActive removes it.
    ++r.generation;
    if (!r.nested) --liveCount;
    // Nested tweens die with their sequence. They left liveCount when they were added, so it is
    // not lowered for them here.
    for (const TweenRecord::Item& item : r.items) {
        if (TweenRecord* child = Find(item.tween, item.generation)) {
            child->state = TweenRecord::State::Dead;
            ++child->generation;
            Retire(item.tween);
        }
    }
    Retire(e.slot);
}

void TweenManager::CompleteRecord(Entry e) {
    TweenRecord* r = Find(e);
    if (!r || r->completing || r->loops < 0) return;
    // Guards against re-entry: a callback fired by the jump may ask to complete this tween again.
    r->completing = true;
    // Started first: a sequence fixes its length only then.
    if (!r->started) {
        r->elapsed = std::max<double>(r->elapsed, r->delay);
        if (!Startup(e)) return;
    }
    // With a delay of 0.5, a duration of 2 and 3 loops the clock goes to 6.5. Evaluate then takes
    // the normal path to the end, so a sequence still walks its remaining loops and fires their
    // callbacks.
    r->elapsed = std::max(r->elapsed, static_cast<double>(r->delay) + static_cast<double>(r->duration) * r->loops);
    Evaluate(e);
}

// Ends the matching tweens that were listed when the call began; those started by completion
// callbacks meanwhile are not visited. A sequence counts as one in the result, whatever it
// contains.
template <class Match>
int TweenManager::KillWhere(Match match, bool complete) {
    int killed = 0;
    ++scanDepth;
    const std::size_t count = active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry e = active[i];
        const TweenRecord* r = Find(e);
        if (!r || r->nested || !match(*r)) continue;
        Kill(e, complete);
        ++killed;
    }
    --scanDepth;
    ReleasePending();
    return killed;
}

// A sequence also matches through its nested tweens, so killing by one object's target ends the
// whole sequence, including its parts on other objects.
bool TweenManager::Matches(const TweenRecord& r, const void* target) const {
    if (r.target == target) return true;
    for (const TweenRecord::Item& item : r.items)
        if (const TweenRecord* child = Find(item.tween, item.generation); child && child->target == target) return true;
    return false;
}

bool TweenManager::Matches(const TweenRecord& r, TweenId id) const {
    if (r.id == id) return true;
    for (const TweenRecord::Item& item : r.items)
        if (const TweenRecord* child = Find(item.tween, item.generation); child && child->id == id) return true;
    return false;
}

int TweenManager::KillTarget(const void* target, bool complete) {
    // Null would otherwise match tweens that hold a null target.
    if (!target) return 0;
    return KillWhere([&](const TweenRecord& r) { return Matches(r, target); }, complete);
}

int TweenManager::KillById(std::string_view id, bool complete) {
    const TweenId key = FindId(id);
    if (key.kind == TweenId::Kind::None) return 0;
    return KillWhere([&](const TweenRecord& r) { return Matches(r, key); }, complete);
}

int TweenManager::KillById(int id, bool complete) {
    const TweenId key{TweenId::Kind::Number, id};
    return KillWhere([&](const TweenRecord& r) { return Matches(r, key); }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenRecord&) { return true; }, complete);
}

bool TweenManager::IsTweening(const void* target) const {
    if (!target) return false;
    for (const Entry e : active)
        if (const TweenRecord* r = Find(e.slot, e.generation); r && !r->nested && Matches(*r, target)) return true;
    return false;
}

// Looks for the transform, which Move and its siblings set as target, and for the object itself,
// which SetTarget may have given. Nothing is completed, so no end value is written to an object
// that is going away.
void TweenManager::OnObjectDestroyed(GameObject& object) {
    const void* transform = &object.GetTransform();
    KillWhere([&](const TweenRecord& r) { return Matches(r, transform) || Matches(r, &object); }, false);
}

void TweenManager::OnComponentDestroyed(Component& component) {
    KillWhere([&](const TweenRecord& r) { return Matches(r, &component); }, false);
}

// ---------------------------------------------------------------- sequences

void TweenManager::AddTween(Entry sequence, const Tween& tween, Placement placement, double at) {
    TweenRecord* s = Find(sequence);
    TweenRecord* c = Find(tween.slot, tween.generation);
    // A started sequence relies on a fixed item list, and a tween in two places would be driven
    // twice. Sequences cannot be nested.
    if (!s || s->started || !c || c->nested || c->mode == TweenMode::Timeline) return;
    c->nested = true;
    --liveCount;
    // Append a tween of 0.5 and it starts at 0; join one of 0.8 and it also starts at 0, making
    // the duration 0.8; the next append starts at 0.8.
    const double place = placement == Placement::Append ? s->duration
                         : placement == Placement::Join ? s->lastItemStart
                                                        : std::max(at, 0.0);
    s->items.push_back({place, tween.slot, tween.generation, nullptr});
    s->lastItemStart = place;
    s->duration = std::max(s->duration, static_cast<float>(place + c->Span()));
}

// Leaves lastItemStart alone, so a Join after a callback still lines up with the last tween. A
// callback placed beyond the end lengthens the sequence up to it.
void TweenManager::AddCallback(Entry sequence, double at, bool atEnd, Action callback) {
    TweenRecord* s = Find(sequence);
    if (!s || s->started) return;
    const double place = atEnd ? s->duration : std::max(at, 0.0);
    s->items.push_back({place, TweenRecord::Item::NoTween, 0, std::move(callback)});
    s->duration = std::max(s->duration, static_cast<float>(place));
}

void TweenManager::AddInterval(Entry sequence, double seconds) {
    TweenRecord* s = Find(sequence);
    if (!s || s->started) return;
    // An interval adds no item and only moves the end: the next Append starts after the gap, and a
    // gap at the end delays completion.
    s->duration += static_cast<float>(std::max(seconds, 0.0));
}

}  // namespace Engine
