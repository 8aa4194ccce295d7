#pragma once
// A pose of the humanoid rig, as changes from its rest pose: for each bone an
// offset of its local position and a rotation applied after its rest rotation.
#include <array>
#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// The animated bones, found by these names under the Animator's object:
// "Body" (the torso, pivot at the hips), "Head" (pivot at the neck), "ArmL" and
// "ArmR" (pivots at the shoulders, hanging down along -Y at rest), "LegL" and
// "LegR" (pivots at the hips, down along -Y). The figure faces +Z with its
// right side towards +X. A bone that is missing is simply not animated.
enum class RigBone { Body, Head, ArmL, ArmR, LegL, LegR, Count };

constexpr std::size_t kRigBoneCount = static_cast<std::size_t>(RigBone::Count);

struct BonePose {
    glm::vec3 offset{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct RigPose {
    std::array<BonePose, kRigBoneCount> bones{};

    BonePose& operator[](RigBone bone) { return bones[static_cast<std::size_t>(bone)]; }
    const BonePose& operator[](RigBone bone) const { return bones[static_cast<std::size_t>(bone)]; }

    // `weight` 0 gives `from`, 1 gives `to`.
    static RigPose Mix(const RigPose& from, const RigPose& to, float weight) {
        RigPose out;
        for (std::size_t i = 0; i < kRigBoneCount; ++i) {
            out.bones[i].offset = from.bones[i].offset + (to.bones[i].offset - from.bones[i].offset) * weight;
            out.bones[i].rotation = glm::slerp(from.bones[i].rotation, to.bones[i].rotation, weight);
        }
        return out;
    }
};

}  // namespace Engine
