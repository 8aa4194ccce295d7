#include "engine/animation/ProceduralMotion.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace Engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// A rotation by Euler angles in degrees (pitch about X, yaw about Y, roll about Z).
glm::quat Turn(float x, float y = 0.0f, float z = 0.0f) {
    // The quaternion constructor wants radians and turns about X first, then Y, then Z.
    return glm::quat(glm::radians(glm::vec3(x, y, z)));
}

// Angle conventions, for a figure facing +Z: a negative pitch swings a limb
// forward; a positive roll lifts the right arm sideways (ArmR), a negative one
// the left arm (ArmL). 180 degrees of roll is an arm straight up.

void Breathe(RigPose& pose, float t, float scale) {
    // Added to the offset, so a motion can combine it with its own shift. At scale 1 the body is
    // 0.015 up at t = 0.75 and as far down at 2.25.
    pose[RigBone::Body].offset.y += 0.015f * scale * std::sin(kTwoPi * t / 3.0f);
}

RigPose Idle(float t, float scale) {
    RigPose pose;
    Breathe(pose, t, scale);
    const float s = std::sin(kTwoPi * t / 3.0f);
    pose[RigBone::Head].rotation = Turn(2.0f * s);
    // Opposite signs spread both arms outwards, between 2 and 6 degrees.
    pose[RigBone::ArmL].rotation = Turn(0, 0, -4.0f - 2.0f * s);
    pose[RigBone::ArmR].rotation = Turn(0, 0, 4.0f + 2.0f * s);
    return pose;
}

RigPose Walk(float t, float scale) {
    RigPose pose;
    const float s = std::sin(kTwoPi * t);
    // At t = 0.25, s is 1: left leg and right arm are forward, right leg and left arm back.
    pose[RigBone::LegL].rotation = Turn(-30.0f * s);
    pose[RigBone::LegR].rotation = Turn(30.0f * s);
    pose[RigBone::ArmL].rotation = Turn(25.0f * s, 0, -4.0f);
    pose[RigBone::ArmR].rotation = Turn(-25.0f * s, 0, 4.0f);
    pose[RigBone::Body].offset.y = 0.04f * scale * std::abs(s);  // up on each step
    pose[RigBone::Body].rotation = Turn(0, 5.0f * s);
    return pose;
}

RigPose Sit(float scale) {
    // On a stool: the torso rests on the cushion, the legs hang forward and
    // down from the seat, the hands rest in front. Still while seated: a
    // breath is under a pixel on a seated figure, yet it would have every
    // seated figure drawn again on every frame.
    RigPose pose;
    for (RigBone bone : {RigBone::Body, RigBone::LegL, RigBone::LegR}) pose[bone].offset.y -= 0.1f * scale;
    pose[RigBone::LegL].rotation = Turn(-55.0f);
    pose[RigBone::LegR].rotation = Turn(-55.0f);
    pose[RigBone::ArmL].rotation = Turn(-35.0f);
    pose[RigBone::ArmR].rotation = Turn(-35.0f);
    return pose;
}

RigPose Eat(float t, float scale) {
    RigPose pose = Sit(scale);
    Breathe(pose, t, scale);
    const float toMouth = 0.5f - 0.5f * std::cos(kTwoPi * t / 1.5f);  // 0 at rest, 1 at the mouth
    pose[RigBone::ArmR].rotation = Turn(-20.0f - 120.0f * toMouth, 0, -15.0f * toMouth);
    pose[RigBone::ArmL].rotation = Turn(-20.0f, 0, -4.0f);
    pose[RigBone::Head].rotation = Turn(8.0f * toMouth);
    return pose;
}

RigPose Angry(float t, float scale) {
    RigPose pose;
    const float shake = std::sin(kTwoPi * t / 0.25f);
    const float pump = std::sin(kTwoPi * t / 0.5f);
    pose[RigBone::Body].rotation = Turn(0, 6.0f * shake);
    pose[RigBone::Body].offset.y = 0.03f * scale * std::abs(pump);  // stamping
    pose[RigBone::Head].rotation = Turn(-5.0f, 12.0f * shake);
    // Pump enters with opposite signs to mirror the arms: at 1 they are at -138 and 138, at -1 at
    // -162 and 162.
    pose[RigBone::ArmL].rotation = Turn(0, 0, -150.0f + 12.0f * pump);
    pose[RigBone::ArmR].rotation = Turn(0, 0, 150.0f - 12.0f * pump);
    return pose;
}

RigPose Dance(float t, float scale) {
    RigPose pose;
    const float beat = std::abs(std::sin(kTwoPi * t));  // two bounces a cycle
    const float sway = std::sin(kTwoPi * t);
    pose[RigBone::Body].offset.y = -0.08f * scale * beat;  // knees give on the beat
    pose[RigBone::Body].rotation = Turn(0, 20.0f * sway);
    pose[RigBone::Head].rotation = Turn(10.0f * beat);
    pose[RigBone::LegL].rotation = Turn(-20.0f * beat);
    pose[RigBone::LegR].rotation = Turn(-20.0f * beat);
    // The arms alternate: with sway at 1 the left pitch is -100 and the right -20.
    pose[RigBone::ArmL].rotation = Turn(-60.0f - 40.0f * sway, 0, -20.0f);
    pose[RigBone::ArmR].rotation = Turn(-60.0f + 40.0f * sway, 0, 20.0f);
    return pose;
}

RigPose Wave(float t, float scale, bool bothArms) {
    RigPose pose = Sit(scale);
    Breathe(pose, t, scale);
    const float wave = std::sin(2.0f * kTwoPi * t);  // two waves a second
    pose[RigBone::ArmR].rotation = Turn(0, 0, 150.0f + 20.0f * wave);
    pose[RigBone::ArmL].rotation = bothArms ? Turn(0, 0, -150.0f + 20.0f * wave) : Turn(0, 0, -4.0f);
    pose[RigBone::Head].rotation = Turn(0, 0, 5.0f * std::sin(kTwoPi * t));
    return pose;
}

RigPose Cheer(float t, float scale) {
    RigPose pose;
    // Cutting off the negative half leaves a jump in the first 0.4 s, highest at 0.2, and 0.4 s on
    // the ground.
    const float jump = std::max(0.0f, std::sin(kTwoPi * t / 0.8f));
    pose[RigBone::Body].offset.y = 0.15f * scale * jump;
    pose[RigBone::ArmL].rotation = Turn(0, 0, -160.0f + 10.0f * jump);
    pose[RigBone::ArmR].rotation = Turn(0, 0, 160.0f - 10.0f * jump);
    pose[RigBone::LegL].rotation = Turn(-10.0f * jump);
    pose[RigBone::LegR].rotation = Turn(-10.0f * jump);
    return pose;
}

RigPose Sad(float t, float scale) {
    RigPose pose;
    const float s = std::sin(kTwoPi * t / 4.0f);
    // Stays below rest height: between -0.04 and -0.02 at scale 1.
    pose[RigBone::Body].offset.y = -0.03f * scale + 0.01f * scale * s;
    pose[RigBone::Body].rotation = Turn(6.0f);
    pose[RigBone::Head].rotation = Turn(22.0f + 2.0f * s);
    // These roll signs are the reverse of Idle's, drawing the arms in.
    pose[RigBone::ArmL].rotation = Turn(-5.0f, 0, 2.0f);
    pose[RigBone::ArmR].rotation = Turn(-5.0f, 0, -2.0f);
    return pose;
}

}  // namespace

float ProceduralMotion::CycleLength(MotionKind kind) {
    switch (kind) {
        case MotionKind::Idle: return 3.0f;
        case MotionKind::Walk: return 1.0f;
        case MotionKind::Sit: return 3.0f;
        case MotionKind::Eat: return 1.5f;
        case MotionKind::Angry: return 0.5f;
        case MotionKind::Dance: return 1.0f;
        case MotionKind::Wave: return 1.0f;
        case MotionKind::WaveBoth: return 1.0f;
        case MotionKind::Cheer: return 0.8f;
        case MotionKind::Sad: return 4.0f;
        case MotionKind::Count: break;
    }
    // Count and values outside the enum get a nonzero length.
    return 1.0f;
}

RigPose ProceduralMotion::Evaluate(MotionKind kind, float t, float scale) {
    switch (kind) {
        case MotionKind::Idle: return Idle(t, scale);
        case MotionKind::Walk: return Walk(t, scale);
        case MotionKind::Sit: return Sit(scale);
        case MotionKind::Eat: return Eat(t, scale);
        case MotionKind::Angry: return Angry(t, scale);
        case MotionKind::Dance: return Dance(t, scale);
        case MotionKind::Wave: return Wave(t, scale, false);
        case MotionKind::WaveBoth: return Wave(t, scale, true);
        case MotionKind::Cheer: return Cheer(t, scale);
        case MotionKind::Sad: return Sad(t, scale);
        case MotionKind::Count: break;
    }
    return RigPose{};
}

}  // namespace Engine
