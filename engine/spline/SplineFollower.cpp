/*
 * Moves an object along a spline and caches the sample for its current place. Update turns speed
 * and frame time into a distance for Move, which deals with the ends and hands the new percent to
 * Place. SetPercent jumps instead, and also records the rotation offset that later placements
 * reuse. When rotation is not applied, Place computes just a position and marks the cached sample
 * stale, and Result fills it in on demand.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace Engine {

void SplineFollower::Restart(double newPercent) {
    follow = true;
    SetPercent(newPercent);
}

void SplineFollower::SetPercent(double newPercent) {
    // A jump re-arms the end event, so reaching an end afterwards raises it again.
    endRaised = false;
    percent = std::clamp(newPercent, 0.0, 1.0);
    if (!spline) return;
    result = spline->Evaluate(percent, tableHint);
    resultCurrent = true;
    // The object's rotation relative to the path is taken before the path
    // turns it, so that retainLocalRotation keeps exactly that.
    rotationOffset = glm::inverse(result.Rotation()) * GetTransform().Rotation();
    ApplyToTransform();
}

void SplineFollower::Update() {
    if (!follow || !spline) return;
    Move(static_cast<double>(followSpeed) * GetWorld().GetTime().DeltaTime());
}

void SplineFollower::Move(double distance) {
    if (!spline) return;
    const double length = spline->CalculateLength();
    if (length <= 0.0) {
        Place(percent);
        return;
    }
    const bool forward = direction == SplineDirection::Forward;
    const double start = spline->PercentToDistance(percent);
    const double travelled = start + (forward ? distance : -distance);
    const bool pastEnd = forward ? travelled >= length : travelled <= 0.0;

    if (!pastEnd) {
        endRaised = false;
        Place(spline->DistanceToPercent(travelled));
        return;
    }
    if (wrapMode == SplineWrapMode::Loop) {
        // Carry what is left beyond the end into the next lap.
        const double wrapped = std::fmod(forward ? travelled : length - travelled, length);
        // On a path 10 long, forward 3 from 9 gives 12 and wraps to 2; backward 3 from 1 gives -2,
        // wraps to 2 and lands at 8. The event follows the placement and is raised once, however
        // many laps the step covered.
        Place(spline->DistanceToPercent(forward ? wrapped : length - wrapped));
        onEndReached.Raise();
        return;
    }
    Place(forward ? 1.0 : 0.0);
    if (!endRaised) {
        // Set before raising: a listener that calls Restart clears the flag, and setting it
        // afterwards would undo that.
        endRaised = true;
        onEndReached.Raise();
    }
}

void SplineFollower::Place(double newPercent) {
    percent = newPercent;
    if (!spline) return;
    if (applyRotation) {
        result = spline->Evaluate(percent, tableHint);
        resultCurrent = true;
        ApplyToTransform();
        return;
    }
    resultCurrent = false;
    if (applyPosition) GetTransform().SetPosition(spline->EvaluatePosition(percent, tableHint));
}

const SplineSample& SplineFollower::Result() const {
    if (!resultCurrent && spline) {
        result = spline->Evaluate(percent);
        resultCurrent = true;
    }
    return result;
}

void SplineFollower::ApplyToTransform() {
    Transform& transform = GetTransform();
    if (applyPosition) transform.SetPosition(result.position);
    if (applyRotation) {
        const glm::quat pathRotation = result.Rotation();
        transform.SetRotation(retainLocalRotation ? pathRotation * rotationOffset : pathRotation);
    }
}

}  // namespace Engine
