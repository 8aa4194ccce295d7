/*
 * Copies position, rotation and scale between the object's transform and a record, all relative to
 * the parent, so world placement depends on it.
 */
#include "Data/Object/OTransformData.h"

#include "engine/core/Transform.h"

namespace Tovara {

TransformData OTransformData::GetData() const {
    const Engine::Transform& t = GetTransform();
    return TransformData(t.localPosition, t.localRotation, t.localScale);
}

void OTransformData::SetData(const TransformData& td) {
    Engine::Transform& t = GetTransform();
    t.localPosition = td.position;
    t.localRotation = td.rotation;
    t.localScale = td.scale;
}

}  // namespace Tovara
