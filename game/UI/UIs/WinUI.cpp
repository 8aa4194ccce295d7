/*
 * Drives the result card of a won day: which buttons it offers, how the wallet counts up, and the
 * step to the upgrade screen. Initialize pairs the authored texts and icons with the economy's
 * currencies, and later text updates look them up in the maps filled there, so it has to run
 * before the card is shown. Showing the card restarts the wheel, starts the count and hides the
 * top bar; hiding the card brings the bar back.
 */
#include "UI/UIs/WinUI.h"

#include <algorithm>

#include "Data/Currency.h"
#include "Managers/EconomyManager.h"
#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "Managers/UIManager.h"
#include "UI/CurrencyWidgets.h"
#include "UI/UIText.h"
#include "UI/UIs/AdWheelArrow.h"
#include "UI/UIs/EconomyUI.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tovara {

void WinUI::Initialize() {
    CurrencyWidgets::Pair("WinUI", GameManager::Instance->EconomyManager(), currencyTexts, currencyImages,
                          _currencyTypesTexts, _currencyTypesImages, GetWorld().GetLog(),
                          [&](const Currency& currency, std::size_t i) {
                              UpdateCurrencyImage(*currencyImages[i], currency.currencySprite);
                              // Starts the text at zero; the amounts really held come with
                              // ShowWallet.
                              UpdateCurrencyText(currency.currencyType, 0, 0);
                          });

    const bool ads = GameManager::Instance->adsIntegrated;
    if (getButton) getButton->GetGameObject().SetActive(ads);
    if (earnButton) earnButton->GetGameObject().SetActive(ads);
    if (adWheelArrow) {
        if (Engine::Transform* wheel = adWheelArrow->GetTransform().Parent()) wheel->GetGameObject().SetActive(ads);
    }
    if (nextButton) nextButton->GetGameObject().SetActive(!ads);

    // Get and next share one handler, so whichever of the two is active, the way on leads to the
    // upgrade screen.
    if (getButton) getButton->onClick.AddListener([this] { GetButton_OnClick(); });
    if (earnButton) earnButton->onClick.AddListener([this] { EarnButton_OnClick(); });
    if (nextButton) nextButton->onClick.AddListener([this] { GetButton_OnClick(); });
}

void WinUI::OnShow() {
    UIBase::OnShow();
    if (adWheelArrow) adWheelArrow->Run();
    ShowWallet();
    // The card's wallet counts the day's pay in; the bar at the top, already
    // at the new amount, would show a second, different figure meanwhile.
    SetTopWalletShown(false);
}

void WinUI::OnHide() {
    UIBase::OnHide();
    SetTopWalletShown(true);
}

void WinUI::SetTopWalletShown(bool shown) {
    if (EconomyUI* wallet = GameManager::Instance->UIManager().economyUI) {
        if (shown) wallet->OnShow();
        else wallet->OnHide();
    }
}

void WinUI::ShowWallet() {
    // The wallet counts up from what it held before the day's earnings were
    // paid in, so the count is the day's pay; diamonds are not earned by days.
    const EconomyManager& economy = GameManager::Instance->EconomyManager();
    const int earned = GameManager::Instance->LevelManager().CurrentEarnedDollar();
    for (const auto& [type, held] : economy.CurrencyAmounts()) {
        if (!_currencyTypesTexts.count(type)) continue;
        // With 500 held and 120 earned the count runs from 380 to 500; with 50 held and 120 earned
        // it starts at 0 rather than below. The inner max keeps the upper bound from dropping
        // under the lower one when held is negative, which std::clamp does not allow.
        const int before = type == CurrencyType::Money ? std::clamp(held - earned, 0, std::max(held, 0)) : held;
        UpdateCurrencyText(type, before, held);
    }
}

void WinUI::UpdateLevelCompletedText(int day) {
    shownDay = day;
    if (levelCompletedText) UIText::SetWithNumber(*levelCompletedText, DayTitle, day);
}

void WinUI::UpdateCurrencyText(CurrencyType currencyType, int previousAmount, int currencyAmount) {
    const auto found = _currencyTypesTexts.find(currencyType);
    if (found == _currencyTypesTexts.end()) return;
    Engine::Text& text = *found->second;
    // Written at once, so the starting amount stands there before the tween's first step.
    UIText::SetAbbreviated(text, {}, previousAmount);
    // The callback keeps a reference to the text itself, so the text has to outlive the count.
    GetWorld()
        .System<Engine::TweenManager>()
        .Value(previousAmount, currencyAmount, kCountDuration,
               [&text](int shown) { UIText::SetAbbreviated(text, {}, shown); })
        .SetTarget(&text);
}

void WinUI::UpdateCurrencyImage(Engine::Image& image, const std::string& currencySprite) {
    image.sprite = currencySprite;
}

void WinUI::UpdateGetValue(int value) {
    if (getText) UIText::SetAbbreviated(*getText, GetWord, value);
    if (nextText) UIText::SetAbbreviated(*nextText, GetWord, value);
}

void WinUI::GetButton_OnClick() { GameManager::Instance->UIManager().EnableUpgradeUI(*this); }

}  // namespace Tovara
