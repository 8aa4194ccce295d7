/*
 * Poses a figure by writing local transforms of bones looked up by name. Bind must come first,
 * while the figure stands at rest, because Apply builds each pose on the values it recorded.
 * HoldsLastPose compares the bones with what Apply stored.
 */
#include "engine/animation/HumanoidRig.h"

#include "engine/core/Component.h"

namespace Engine {

namespace {

Transform* FindBelow(Transform& root, const char* name) {
    for (Transform* child : root.Children()) {
        if (child->GetGameObject().Name() == name) return child;
        if (Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void HumanoidRig::Bind(Transform& root) {
    for (std::size_t i = 0; i < kRigBoneCount; ++i) {
        bones[i] = FindBelow(root, kBoneNames[i]);
        if (bones[i]) rest[i] = RestPose{bones[i]->LocalPosition(), bones[i]->LocalRotation()};
    }
    eatHand = FindBelow(root, kEatHandName);
    appliedAny = false;
}

void HumanoidRig::Apply(const RigPose& pose) {
    for (std::size_t i = 0; i < kRigBoneCount; ++i) {
        if (!bones[i]) continue;
        // Starting from rest, not from the current transform, keeps repeated calls from adding up:
        // an offset of 0.1 stays 0.1.
        applied[i] = RestPose{rest[i].position + pose.bones[i].offset, rest[i].rotation * pose.bones[i].rotation};
        bones[i]->SetLocalPosition(applied[i].position);
        bones[i]->SetLocalRotation(applied[i].rotation);
    }
    appliedAny = true;
}

bool HumanoidRig::HoldsLastPose() const {
    if (!appliedAny) return false;
    for (std::size_t i = 0; i < kRigBoneCount; ++i) {
        if (!bones[i]) continue;
        // Exact comparison works because these are the stored values themselves.
        if (bones[i]->LocalPosition() != applied[i].position || bones[i]->LocalRotation() != applied[i].rotation)
            return false;
    }
    return true;
}

}  // namespace Engine
