#pragma once
#include "UI/UIBase.h"

namespace Tovara {

// The menu screen.
class MenuUI : public UIBase {
public:
    void Initialize() {}
};

}  // namespace Tovara
