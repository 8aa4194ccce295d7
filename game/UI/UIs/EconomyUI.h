#pragma once
// The currency bar: one icon and one number per currency. Every change of a
// balance counts from the old to the new value in one second. It also lends
// the coin images that fly into the wallet when money is earned.
#include <map>
#include <string>
#include <vector>

#include "Data/CurrencyType.h"
#include "UI/UIBase.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Tovara {

class EconomyUI : public UIBase {
public:
    static constexpr float kCountDuration = 1.0f;

    // Authored, parallel to EconomyManager::currencies.
    std::vector<Engine::Text*> currencyTexts;
    std::vector<Engine::Image*> currenyImages;
    // Filled by Initialize: the icon of each currency (the coins' sprite and default target).
    std::map<CurrencyType, Engine::Image*> CurrencyTypesImages;
    // Coin images for the earn flight; an image is free while its object is inactive.
    std::vector<Engine::Image*> floatingImages;

    void Initialize();
    // Counts the number shown for the currency from `previousAmount` to `currencyAmount`.
    void UpdateCurrencyText(CurrencyType currencyType, int previousAmount, int currencyAmount);
    static void UpdateCurrencyImage(Engine::Image& image, const std::string& currencySprite);

    // The text that shows the currency once Initialize has paired it; null before.
    Engine::Text* TextOf(CurrencyType currencyType) const;
    // The amount the currency's count was last told to reach; 0 before any.
    int Shown(CurrencyType currencyType) const;

private:
    std::map<CurrencyType, Engine::Text*> _currencyTypesTexts;
    std::map<CurrencyType, int> told;
};

}  // namespace Tovara
