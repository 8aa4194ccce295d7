#pragma once
#include "Data/CustomData.h"
#include "engine/core/Component.h"

namespace Tovara {

// A free float an object carries for authoring.
class OCustomData : public Engine::Component {
public:
    float runtimeFloat = 1.5f;

    CustomData GetData() const { return CustomData(runtimeFloat); }
    void SetData(const CustomData& cd) { runtimeFloat = cd.customFloat; }
};

}  // namespace Tovara
