#pragma once
// Moves its object along a SplineComputer at a speed in world units per
// second. Following runs in Update with the frame's game time. The follower
// applies the path's position to its object and, when applyRotation is set, the
// path's rotation; a plate that must keep its own rotation switches rotation
// off and is only ever moved.
//
// At the end of the path (or its start, when going backward) the follower
// either stops there (Default) or starts over from the other end, carrying the
// distance left over (Loop). onEndReached is raised once each time the end is
// reached; Restart and SetPercent arm it again.
#include "engine/core/Event.h"
#include "engine/spline/SplineComputer.h"

namespace Engine {

enum class SplineWrapMode { Default, Loop };

class SplineFollower : public Component {
public:
    SplineComputer* spline = nullptr;
    float followSpeed = 1.0f;  // world units per second along the path
    bool follow = true;
    SplineDirection direction = SplineDirection::Forward;
    SplineWrapMode wrapMode = SplineWrapMode::Default;

    bool applyPosition = true;
    bool applyRotation = true;
    // With applyRotation: keep the object's rotation relative to the path as it
    // was when it was put on the path (Restart or SetPercent), instead of
    // facing exactly along the path.
    bool retainLocalRotation = false;

    Event<> onEndReached;

    // Jumps to `percent` and goes on following from there.
    void Restart(double percent = 0.0);
    // Jumps to `percent` without changing the follow flag.
    void SetPercent(double percent);
    double GetPercent() const { return percent; }
    // The path sample at the current percent. A follower that only moves its
    // object needs the position alone each frame; the rest is worked out here.
    const SplineSample& Result() const;

    // Moves by `distance` along the path in the current direction, as one
    // frame of following would.
    void Move(double distance);

protected:
    void Update() override;

private:
    void Place(double newPercent);
    void ApplyToTransform();

    double percent = 0.0;
    mutable SplineSample result;
    mutable bool resultCurrent = false;  // whether `result` is the sample at `percent`
    std::size_t tableHint = 0;  // where on the path's table the last sample was found
    glm::quat rotationOffset{1.0f, 0.0f, 0.0f, 0.0f};
    bool endRaised = false;
};

}  // namespace Engine
