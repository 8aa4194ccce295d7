#pragma once
// The result screen of a lost day: the day just played and the way on to the
// upgrade screen (a retry button, or no-thanks and continue in the
// advertisement set).
#include "UI/UIBase.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Tovara {

class FailUI : public UIBase {
public:
    static constexpr const char* DayTitle = "DAY ";

    // Authored.
    Engine::Button* noThanksButton = nullptr;
    Engine::Button* continueButton = nullptr;
    Engine::Button* retryButton = nullptr;
    Engine::Text* levelCompletedText = nullptr;

    void Initialize();
    void UpdateLevelCompletedText(int day);
    // The day the title was last given; 0 before any.
    int ShownDay() const { return shownDay; }
    void NoThanksButton_OnClick();
    void ContinueButton_OnClick();

private:
    int shownDay = 0;
};

}  // namespace Tovara
