/*
 * Keeps one animated number per currency. Initialize pairs the authored texts and icons with the
 * currencies, and from then on each balance change starts a count whose steps look their text up
 * in that pairing. The last amount requested is stored apart from what the label shows.
 */
#include "UI/UIs/EconomyUI.h"

#include "Data/Currency.h"
#include "Managers/EconomyManager.h"
#include "Managers/GameManager.h"
#include "UI/CurrencyWidgets.h"
#include "UI/UIText.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tovara {

void EconomyUI::Initialize() {
    const EconomyManager& economy = GameManager::Instance->EconomyManager();
    CurrencyWidgets::Pair("EconomyUI", economy, currencyTexts, currenyImages, _currencyTypesTexts, CurrencyTypesImages,
                          GetWorld().GetLog(), [&](const Currency& currency, std::size_t i) {
                              // A currency with no entry in the balances counts as 0. Passing the
                              // balance as both start and end makes the number appear at once
                              // instead of counting up from zero.
                              const auto held = economy.CurrencyAmounts().find(currency.currencyType);
                              const int balance = held == economy.CurrencyAmounts().end() ? 0 : held->second;
                              UpdateCurrencyText(currency.currencyType, balance, balance);
                              UpdateCurrencyImage(*currenyImages[i], currency.currencySprite);
                          });
}

void EconomyUI::UpdateCurrencyText(CurrencyType currencyType, int previousAmount, int currencyAmount) {
    // Recorded before the count starts, so Shown already returns the final amount while the label
    // is still on its way.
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

// Null is a normal answer here: the count then skips that step and writes nothing.
Engine::Text* EconomyUI::TextOf(CurrencyType currencyType) const {
    const auto it = _currencyTypesTexts.find(currencyType);
    return it == _currencyTypesTexts.end() ? nullptr : it->second;
}

int EconomyUI::Shown(CurrencyType currencyType) const {
    const auto it = told.find(currencyType);
    return it == told.end() ? 0 : it->second;
}

}  // namespace Tovara
