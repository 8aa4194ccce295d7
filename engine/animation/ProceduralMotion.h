#pragma once
// The motions of the humanoid rig as functions of time. Each motion is a
// cycle: looping states repeat it, others play it once and hold its last pose.
// Offsets are sized for a figure about two units tall and scaled by `scale`.
#include "engine/animation/MotionKind.h"
#include "engine/animation/RigPose.h"

namespace Engine {

class ProceduralMotion {
public:
    // Seconds of one cycle at speed 1.
    static float CycleLength(MotionKind kind);
    // A still motion has one pose whatever the time.
    static bool IsStill(MotionKind kind) { return kind == MotionKind::Sit; }
    static RigPose Evaluate(MotionKind kind, float time, float scale);
};

}  // namespace Engine
