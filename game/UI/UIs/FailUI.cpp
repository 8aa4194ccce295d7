/*
 * Wires the buttons of the lost-day screen, shows the set that fits the advertisement flag and
 * keeps the day given to the title.
 */
#include "UI/UIs/FailUI.h"

#include "Managers/GameManager.h"
#include "Managers/UIManager.h"
#include "UI/UIText.h"
#include "Util/Constants.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Tovara {

// Call it once, as each call adds the listeners again. With ads on, no-thanks and continue are
// active; with ads off, retry is.
void FailUI::Initialize() {
    const bool ads = GameManager::Instance->adsIntegrated;
    if (noThanksButton) {
        noThanksButton->onClick.AddListener([this] { NoThanksButton_OnClick(); });
        noThanksButton->GetGameObject().SetActive(ads);
    }
    if (continueButton) {
        continueButton->onClick.AddListener([this] { ContinueButton_OnClick(); });
        continueButton->GetGameObject().SetActive(ads);
    }
    if (retryButton) {
        // Retry shares the no-thanks handler, so both lead to the upgrade screen.
        retryButton->onClick.AddListener([this] { NoThanksButton_OnClick(); });
        retryButton->GetGameObject().SetActive(!ads);
    }
}

void FailUI::UpdateLevelCompletedText(int day) {
    shownDay = day;
    if (levelCompletedText) UIText::SetWithNumber(*levelCompletedText, DayTitle, day);
}

void FailUI::NoThanksButton_OnClick() { GameManager::Instance->UIManager().EnableUpgradeUI(*this); }

void FailUI::ContinueButton_OnClick() { GetWorld().GetLog().Write(Constants::Messages::ContinueButtonClicked); }

}  // namespace Tovara
