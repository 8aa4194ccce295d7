#pragma once
#include "UI/UIBase.h"

namespace Tovara {

// The result screen of a won day.
class WinUI : public UIBase {
public:
    void Initialize() {}
    void UpdateLevelCompletedText(int level) { shownDay = level; }
    int ShownDay() const { return shownDay; }

private:
    int shownDay = 0;
};

}  // namespace Tovara
