#pragma once
// The bones of a character made of primitives, found by name under its root
// (see RigBone for the names and the expected layout), with their rest pose.
// "EatHand" is the point at the end of the right arm where the character
// holds what it eats; it is found too but not animated itself (it follows
// ArmR as its child).
#include <array>

#include "engine/animation/RigPose.h"
#include "engine/core/Transform.h"

namespace Engine {

class HumanoidRig {
public:
    struct RestPose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    static constexpr std::array<const char*, kRigBoneCount> kBoneNames = {"Body", "Head", "ArmL",
                                                                          "ArmR", "LegL", "LegR"};
    static constexpr const char* kEatHandName = "EatHand";

    // Finds the bones below `root` (depth first) and records their current
    // local pose as the rest pose.
    void Bind(Transform& root);
    Transform* Bone(RigBone bone) const { return bones[static_cast<std::size_t>(bone)]; }
    Transform* EatHand() const { return eatHand; }
    const RestPose& Rest(RigBone bone) const { return rest[static_cast<std::size_t>(bone)]; }

    // Sets every found bone to its rest pose changed by `pose`.
    void Apply(const RigPose& pose);
    // Whether every found bone still has the local values the last Apply gave it.
    bool HoldsLastPose() const;

private:
    std::array<Transform*, kRigBoneCount> bones{};
    std::array<RestPose, kRigBoneCount> rest{};
    std::array<RestPose, kRigBoneCount> applied{};  // the local values the last Apply set
    bool appliedAny = false;
    Transform* eatHand = nullptr;
};

}  // namespace Engine
