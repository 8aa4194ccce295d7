#pragma once
#include "UI/UIBase.h"

namespace Tovara {

// The upgrade shop between days.
class UpgradeUI : public UIBase {
public:
    void Initialize() {}
};

}  // namespace Tovara
