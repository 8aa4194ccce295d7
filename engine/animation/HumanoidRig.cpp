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
}

void HumanoidRig::Apply(const RigPose& pose) const {
    for (std::size_t i = 0; i < kRigBoneCount; ++i) {
        if (!bones[i]) continue;
        bones[i]->SetLocalPosition(rest[i].position + pose.bones[i].offset);
        bones[i]->SetLocalRotation(rest[i].rotation * pose.bones[i].rotation);
    }
}

}  // namespace Engine
