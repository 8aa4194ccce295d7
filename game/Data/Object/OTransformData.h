#pragma once
#include "Data/TransformData.h"
#include "engine/core/Component.h"

namespace Tovara {

// Applies and captures the local placement of a pooled level object.
class OTransformData : public Engine::Component {
public:
    TransformData GetData() const;
    // Local position, then local rotation, then local scale.
    void SetData(const TransformData& td);
};

}  // namespace Tovara
