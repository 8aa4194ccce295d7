/*
 * Implements the settings and controls shared by both handle types. Each call looks its record up
 * afresh through Record, so a stale or empty handle falls through without effect. Settings write
 * straight into the record, while Kill and Complete go through the manager because they run
 * callbacks and free slots.
 */
#include "engine/tween/TweenControl.h"

#include <algorithm>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

template <class Self>
TweenRecord* TweenControl<Self>::Record() const {
    return manager ? manager->Find(slot, generation) : nullptr;
}

template <class Self>
Self TweenControl<Self>::SetEase(Ease ease) const {
    if (TweenRecord* r = Record()) r->ease = ease;
    return Me();
}

template <class Self>
Self TweenControl<Self>::SetDelay(float seconds) const {
    if (TweenRecord* r = Record()) r->delay = std::max(seconds, 0.0f);
    return Me();
}

template <class Self>
Self TweenControl<Self>::SetLoops(int count, LoopType type) const {
    if (TweenRecord* r = Record()) {
        // Any negative count becomes -1, the endless mark, and 0 becomes 1: -5 gives -1, 0 gives
        // 1.
        r->loops = count < 0 ? -1 : std::max(count, 1);
        r->loopType = type;
    }
    return Me();
}

template <class Self>
Self TweenControl<Self>::SetId(std::string_view id) const {
    if (TweenRecord* r = Record()) r->id = manager->InternId(id);
    return Me();
}

template <class Self>
Self TweenControl<Self>::SetId(int id) const {
    if (TweenRecord* r = Record()) r->id = {TweenId::Kind::Number, id};
    return Me();
}

template <class Self>
Self TweenControl<Self>::SetTarget(const void* target) const {
    if (TweenRecord* r = Record()) r->target = target;
    return Me();
}

template <class Self>
Self TweenControl<Self>::SetRealtime(bool realtime) const {
    if (TweenRecord* r = Record()) r->realtime = realtime;
    return Me();
}

template <class Self>
Self TweenControl<Self>::OnUpdate(Action callback) const {
    if (TweenRecord* r = Record()) r->onUpdate = std::move(callback);
    return Me();
}

template <class Self>
Self TweenControl<Self>::OnComplete(Action callback) const {
    if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
    return Me();
}

template <class Self>
void TweenControl<Self>::Kill(bool complete) const {
    if (!Record()) return;
    manager->Kill({slot, generation}, complete);
    // Frees slots whose release was put off while callbacks ran; within a callback this does
    // nothing and the outer caller does it.
    manager->ReleasePending();
}

template <class Self>
void TweenControl<Self>::Complete() const {
    const TweenRecord* r = Record();
    // A nested tween's time belongs to its sequence, so it can't be completed, paused or resumed
    // alone.
    if (!r || r->nested) return;
    manager->CompleteRecord({slot, generation});
    manager->ReleasePending();
}

template <class Self>
void TweenControl<Self>::Pause() const {
    if (TweenRecord* r = Record(); r && !r->nested) r->paused = true;
}

template <class Self>
void TweenControl<Self>::Play() const {
    if (TweenRecord* r = Record(); r && !r->nested) r->paused = false;
}

template <class Self>
bool TweenControl<Self>::IsActive() const {
    return Record() != nullptr;
}

template <class Self>
bool TweenControl<Self>::IsPlaying() const {
    const TweenRecord* r = Record();
    return r && !r->paused;
}

template <class Self>
float TweenControl<Self>::Duration() const {
    const TweenRecord* r = Record();
    return r ? r->duration : 0.0f;
}

// The member bodies live in this source file, so each handle type must be instantiated here or its
// users fail to link.
template class TweenControl<Tween>;
template class TweenControl<Sequence>;

}  // namespace Engine
