#pragma once

namespace Tovara {

// A free float an object can carry in authoring.
struct CustomData {
    float customFloat = 0.0f;

    CustomData() = default;
    explicit CustomData(float customFloat) : customFloat(customFloat) {}
};

}  // namespace Tovara
