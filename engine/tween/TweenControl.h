#pragma once
// What tweens and sequences share: their settings and their control. A handle
// names one record by index and generation; once the tween has finished or
// been killed the handle goes stale and every call on it does nothing.
// Settings return the handle, so that they chain:
//   tweens.Move(t, to, 0.3f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] {...});
#include <cstdint>
#include <string_view>

#include "engine/core/Function.h"
#include "engine/tween/Ease.h"

namespace Engine {

class TweenManager;
struct TweenRecord;

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every other loop plays backwards
};

template <class Self>
class TweenControl {
public:
    Self SetEase(Ease ease) const;
    Self SetDelay(float seconds) const;
    // count: number of plays, -1 forever.
    Self SetLoops(int count, LoopType type = LoopType::Restart) const;
    Self SetId(std::string_view id) const;
    Self SetId(int id) const;
    // The object that KillTarget and object destruction find the tween by.
    Self SetTarget(const void* target) const;
    // Advance by real time, unaffected by the time scale.
    Self SetRealtime(bool realtime = true) const;
    // After every value change, in the frame's tween phase.
    Self OnUpdate(Action callback) const;
    Self OnComplete(Action callback) const;

    // With complete, the tween first jumps to its end and fires its completion.
    // A tween inside a sequence is controlled through its sequence only.
    void Kill(bool complete = false) const;
    // Jumps to the end value and fires completion; nothing for endless loops.
    void Complete() const;
    void Pause() const;
    void Play() const;

    bool IsActive() const;   // neither finished nor killed
    bool IsPlaying() const;  // active and not paused (also while its delay runs)
    float Duration() const;  // one loop, in seconds

protected:
    TweenControl() = default;
    TweenControl(TweenManager& owner, std::uint32_t slot, std::uint32_t generation)
        : manager(&owner), slot(slot), generation(generation) {}
    TweenRecord* Record() const;

    TweenManager* manager = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

private:
    Self Me() const { return static_cast<const Self&>(*this); }
};

}  // namespace Engine
