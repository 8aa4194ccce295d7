#pragma once
#include "Data/SplineData.h"
#include "Data/TransformData.h"

namespace Tovara {

// One object of a level: which pooled template, where, and (for the serving
// path) the points of its spline.
struct ObjectData {
    int prefabID = 0;
    TransformData transformData;
    SplineData splineData;
};

}  // namespace Tovara
