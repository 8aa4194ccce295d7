#pragma once
// The result screen of a won day: the day just won, the wallet, and the way on
// to the upgrade screen. Its button set is chosen once at start-up: a single
// next button, or a get button, an earn button and the multiplier wheel in the
// advertisement set.
#include <map>
#include <string>
#include <vector>

#include "Data/CurrencyType.h"
#include "UI/UIBase.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Tovara {

class AdWheelArrow;

class WinUI : public UIBase {
public:
    static constexpr const char* DayTitle = "DAY ";
    static constexpr const char* GetWord = "Get ";
    static constexpr float kCountDuration = 1.0f;

    // Authored: one text and one icon per currency, parallel to EconomyManager::currencies.
    std::vector<Engine::Text*> currencyTexts;
    std::vector<Engine::Image*> currencyImages;
    // Without advertisements.
    Engine::Button* nextButton = nullptr;
    Engine::Text* nextText = nullptr;
    // With advertisements.
    Engine::Button* getButton = nullptr;
    Engine::Button* earnButton = nullptr;
    Engine::Text* getText = nullptr;
    Engine::Text* earnText = nullptr;
    AdWheelArrow* adWheelArrow = nullptr;  // its parent is the whole wheel
    Engine::Text* levelCompletedText = nullptr;

    void Initialize();
    // Shows the screen, restarts the wheel's sweep and counts the wallet up
    // from before the day's pay-in to what it holds now.
    void OnShow() override;
    void OnHide() override;

    void UpdateLevelCompletedText(int day);
    // The day the title was last given; 0 before any.
    int ShownDay() const { return shownDay; }
    void UpdateCurrencyText(CurrencyType currencyType, int previousAmount, int currencyAmount);
    static void UpdateCurrencyImage(Engine::Image& image, const std::string& currencySprite);
    void UpdateGetValue(int value);
    void GetButton_OnClick();
    void EarnButton_OnClick() {}

private:
    static void SetTopWalletShown(bool shown);
    void ShowWallet();

    std::map<CurrencyType, Engine::Text*> _currencyTypesTexts;
    std::map<CurrencyType, Engine::Image*> _currencyTypesImages;
    int shownDay = 0;
};

}  // namespace Tovara
