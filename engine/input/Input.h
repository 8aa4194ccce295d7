#pragma once
// Pointer input as one frame sees it. The platform (or a test, or the bot)
// queues raw pointer and touch events between frames; at the start of each
// frame the World takes a snapshot, and every reader in that frame sees the
// same values. Positions are in pixels with the origin at the bottom left.
#include <glm/vec2.hpp>
#include <vector>

namespace Engine {

enum class TouchPhase { Began, Moved, Ended };

class Input {
public:
    // Raw events, in the order they happened.
    void QueuePointerDown(glm::vec2 position) { Queue(kMouseId, TouchPhase::Began, position); }
    void QueuePointerUp(glm::vec2 position) { Queue(kMouseId, TouchPhase::Ended, position); }
    void QueuePointerMove(glm::vec2 position) { Queue(kMouseId, TouchPhase::Moved, position); }
    void QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position) { Queue(fingerId, phase, position); }
    // A press and release within one frame, as an injected tap.
    void QueueTap(glm::vec2 position) {
        QueuePointerDown(position);
        QueuePointerUp(position);
    }

    // When off, fingers after the first are not even counted.
    bool multiTouchEnabled = true;

    // The snapshot of this frame.
    bool PointerDown() const { return down; }   // the primary pointer went down this frame
    bool PointerUp() const { return up; }       // ... went up this frame
    bool PointerHeld() const { return held; }   // ... is down now
    glm::vec2 PointerPosition() const { return position; }
    int TouchCount() const { return (held || down ? 1 : 0) + extraTouches; }

    // Called by the World at the start of each frame.
    void TakeSnapshot();

private:
    static constexpr int kMouseId = -1;
    struct RawEvent {
        int id;
        TouchPhase phase;
        glm::vec2 position;
    };
    void Queue(int id, TouchPhase phase, glm::vec2 pos) { pending.push_back({id, phase, pos}); }

    std::vector<RawEvent> pending;
    std::vector<RawEvent> taking;
    int primaryId = 0;
    bool hasPrimary = false;
    int extraTouches = 0;
    bool down = false, up = false, held = false;
    glm::vec2 position{0.0f};
};

}  // namespace Engine
