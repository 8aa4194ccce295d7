/*
 * Copies an object's local position, rotation and scale from its engine transform into a plain
 * record, and writes such a record back onto the object.
 */
#include "Data/Object/OTransformData.h"

#include "engine/core/Transform.h"

namespace Tovara {

TransformData OTransformData::GetData() const {
    const Engine::Transform& t = GetTransform();
    return TransformData(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
}

void OTransformData::SetData(const TransformData& td) {
    Engine::Transform& t = GetTransform();
    t.SetLocalPosition(td.position);
    t.SetLocalRotation(td.rotation);
    t.SetLocalScale(td.scale);
}

}  // namespace Tovara
