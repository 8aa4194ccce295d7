#include "UI/UIs/EconomyUI.h"

#include "Data/Currency.h"
#include "Managers/EconomyManager.h"
#include "Managers/GameManager.h"
#include "UI/UIText.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tovara {

void EconomyUI::Initialize() {
    const EconomyManager& economy = GameManager::Instance->EconomyManager();
    Engine::Log& log = GetWorld().GetLog();
    for (std::size_t i = 0; i < economy.currencies.size(); ++i) {
        const Currency* currency = economy.currencies[i];
        if (!currency) continue;
        const CurrencyType type = currency->currencyType;
        if (i >= currencyTexts.size() || i >= currenyImages.size() || !currencyTexts[i] || !currenyImages[i]) {
            log.Write(std::string("EconomyUI: no text or icon for the currency ") + ToString(type));
            continue;
        }
        if (!CurrencyTypesImages.emplace(type, currenyImages[i]).second) {
            log.Write(std::string("EconomyUI: the currency ") + ToString(type) + " is listed twice; the first entry is kept");
            continue;
        }
        _currencyTypesTexts.emplace(type, currencyTexts[i]);
        const auto held = economy.CurrencyAmounts().find(type);
        const int balance = held == economy.CurrencyAmounts().end() ? 0 : held->second;
        UpdateCurrencyText(type, balance, balance);
        UpdateCurrencyImage(*currenyImages[i], currency->currencySprite);
    }
}

void EconomyUI::UpdateCurrencyText(CurrencyType currencyType, int previousAmount, int currencyAmount) {
    told.insert_or_assign(currencyType, currencyAmount);
    // The text is looked up on every update: the economy reports its balances
    // before this bar has paired its widgets.
    GetWorld()
        .System<Engine::TweenManager>()
        .Value(previousAmount, currencyAmount, kCountDuration,
               [this, currencyType](int shown) {
                   if (Engine::Text* text = TextOf(currencyType)) UIText::SetAbbreviated(*text, {}, shown);
               })
        .SetTarget(this);
}

void EconomyUI::UpdateCurrencyImage(Engine::Image& image, const std::string& currencySprite) {
    image.sprite = currencySprite;
}

Engine::Text* EconomyUI::TextOf(CurrencyType currencyType) const {
    const auto it = _currencyTypesTexts.find(currencyType);
    return it == _currencyTypesTexts.end() ? nullptr : it->second;
}

int EconomyUI::Shown(CurrencyType currencyType) const {
    const auto it = told.find(currencyType);
    return it == told.end() ? 0 : it->second;
}

}  // namespace Tovara
