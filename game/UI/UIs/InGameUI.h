#pragma once
#include "UI/UIBase.h"

namespace Engine {
class Image;
}

namespace Tovara {

// The screen of play: the day banner, earned money against the target, the
// customers still to come and the restart button.
class InGameUI : public UIBase {
public:
    Engine::Image* moneyImage = nullptr;  // where earned money flies to

    // Whether the next day banner names the newly reached environment;
    // persisted as "SHOW" / "HIDE".
    static bool SHOW_ENVIRONMENT_TEXT_ON_FIRST_START();
    static void SetSHOW_ENVIRONMENT_TEXT_ON_FIRST_START(bool value);

    void Initialize() {}
    void UpdateCurrentDayText(int level) { shownDay = level; }
    void UpdateTargetDollarText(int targetDollar, int currentDollar, int /*previousDollar*/) {
        shownTarget = targetDollar;
        shownEarned = currentDollar;
    }
    void UpdateRemainingCustomers(int remaining) { shownRemaining = remaining; }

    int ShownDay() const { return shownDay; }
    int ShownTarget() const { return shownTarget; }
    int ShownEarned() const { return shownEarned; }
    int ShownRemaining() const { return shownRemaining; }

private:
    int shownDay = 0, shownTarget = 0, shownEarned = 0, shownRemaining = 0;
};

}  // namespace Tovara
